// A long day at the counter: 2 000 sales rung up in the real window (taps on the product grid,
// "Print Bill", the printed notice) over the real services, a database file with a shop's
// history in a temporary folder and the virtual printer on a loopback port, run as a program of its
// own so the tickets it keeps do not count here. Prints the resident memory every 100 sales. Once
// the first 200 have warmed every cache, the remaining 1 800 should add less than 1 MB; the exit
// status says whether they did.
//
//   counter_soak_bench [sales]     (default 2000)

#include "earlier_orders.h"

#include "app/app_router.h"
#include "app/my_app.h"
#include "composition/service_locator.h"
#include "composition/startup.h"
#include "features/setup/domain/setup_repository.h"
#include "platform/desktop_platform.h"
#include "printing/printer_repository.h"
#include "shared/database/app_database.h"
#include "shared/helper/category_helper.h"
#include "shared/helper/products_helper.h"
#include "shared/ui/app_theme.h"
#include "support/wait.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace {

using namespace std::chrono_literals;

constexpr int sampleEvery = 100;
constexpr int warmUpSales = 200;
constexpr double allowedGrowthKiB = 1024;

double residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long totalPages = 0;
    long residentPages = 0;
    statm >> totalPages >> residentPages;
    return static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

quint16 freeLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool acceptsConnections(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(100);
}

// The cashier: taps products on the grid and prints the bill, as a person does with a mouse.
class Cashier {
public:
    explicit Cashier(QWidget& window)
        : _window(window)
    {
    }

    bool tap(const QString& productName) const
    {
        auto* grid = _window.findChild<QAbstractItemView*>(QStringLiteral("productGrid"));
        const QAbstractItemModel* model = grid->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex card = model->index(row, 0);
            if (card.data().toString() == productName) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(card).center());
                return true;
            }
        }
        return false;
    }

    // Prints the cart and waits until the sale is stored, printed and the cart is empty again.
    bool printBill() const
    {
        QTest::mouseClick(_window.findChild<QWidget*>(QStringLiteral("printBillButton")),
                          Qt::LeftButton);
        const QWidget* emptyCart = _window.findChild<QWidget*>(QStringLiteral("emptyCartNotice"));
        return waitUntil([&] { return emptyCart->isVisibleTo(&_window); }, 15s);
    }

private:
    QWidget& _window;
};

// file is larger than SQLite's page cache (2 MB), which is full before the first sale as it would
// be in the shop. On a fresh file the cache would fill during the soak and hide what grows.
void stock(ServiceLocator& registry)
{
    registry.get<CategoryHelper>()->addCategory(QStringLiteral("Tea"));
    for (const auto& [name, price] :
         {std::pair{"Green Tea", 40.0}, std::pair{"Masala Chai", 12.5}}) {
        ProductModel product;
        product.name = QString::fromLatin1(name);
        product.category = QStringLiteral("Tea");
        product.price = price;
        product.stock = 1'000'000'000;
        registry.get<ProductsHelper>()->addProduct(product);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tillora"));
    QApplication::setOrganizationName(QStringLiteral("TavrinTillora"));
    QLoggingCategory::setFilterRules(QStringLiteral("tillora.*=false"));
    const int sales = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;

    QTemporaryDir sandbox;
    qputenv("APPDATA", sandbox.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, sandbox.path());

    const quint16 port = freeLoopbackPort();
    QProcess printer;
    // Its line per ticket would pile up in this process's read buffer.
    printer.setStandardOutputFile(QProcess::nullDevice());
    printer.start(QStringLiteral(TILLORA_VIRTUAL_PRINTER),
                  {QStringLiteral("--port"), QString::number(port), QStringLiteral("--output"),
                   sandbox.filePath(QStringLiteral("tickets"))});
    if (!waitUntil([port] { return acceptsConnections(port); })) {
        std::fprintf(stderr, "The virtual printer did not start on port %u\n", port);
        return 2;
    }

    ServiceLocator& registry = getIt();
    prepareApplication(registry);
    registerDesktopPlatform(registry);
    // A till in use for months: its file is larger than SQLite's page cache (2 MB), which is
    // full before the first sale as in the shop. On a new file the cache would fill during the
    // soak and hide what grows.
    storeEarlierOrders(registry.get<AppDatabase>()->database(), 20000);
    stock(registry);
    registry.get<SetupRepository>()->saveSetup(QStringLiteral("Corner Shop"),
                                               QStringLiteral("98765"));
    registry.get<PrinterRepository>()->saveSelectedPrinter(
        PrinterSetupDevice{.name = QStringLiteral("Counter"),
                           .type = PrinterKind::network,
                           .address = QStringLiteral("127.0.0.1"),
                           .port = port});

    AppTheme::install(app);
    MyApp root(registry);
    root.start();
    root.window()->resize(1280, 800);
    root.router().go(QStringLiteral("/home"));
    Cashier cashier(*root.window());
    if (!waitUntil([&] { return cashier.tap(QStringLiteral("Green Tea")); })) {
        std::fprintf(stderr, "The counter did not show its products\n");
        return 2;
    }
    cashier.tap(QStringLiteral("Masala Chai"));

    double afterWarmUp = 0;
    double last = 0;
    for (int sale = 1; sale <= sales; ++sale) {
        if (sale > 1) {
            cashier.tap(QStringLiteral("Green Tea"));
            cashier.tap(QStringLiteral("Masala Chai"));
        }
        cashier.tap(QStringLiteral("Green Tea"));
        if (!cashier.printBill()) {
            std::fprintf(stderr, "Sale %d was not printed\n", sale);
            return 2;
        }
        if (sale % sampleEvery == 0) {
            last = residentKiB();
            std::printf(
                "sales %5d  resident %7.0f KiB  SQLite %5lld KiB  objects under the window %lld\n",
                sale, last, static_cast<long long>(sqlite3_memory_used() / 1024),
                static_cast<long long>(root.window()->findChildren<QObject*>().size()));
            std::fflush(stdout);
            if (sale == warmUpSales) {
                afterWarmUp = last;
            }
        }
    }
    if (afterWarmUp == 0) {
        return 0;
    }
    const double growth = last - afterWarmUp;
    std::printf("growth after the first %d sales: %.0f KiB (allowed: under %.0f KiB)\n",
                warmUpSales, growth, allowedGrowthKiB);
    printer.terminate();
    printer.waitForFinished();
    return growth < allowedGrowthKiB ? 0 : 1;
}
