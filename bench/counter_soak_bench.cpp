// A long day at the till in the real window over the real services, a database file with a
// shop's history in a temporary folder and the virtual printer on a loopback port, run as a program
// of its own so the tickets it keeps do not count here. Two days can be run:
//
//   counter_soak_bench [sales]         (default 2000) sales rung up at the counter (taps on the
//                                      product grid, "Print Bill", the printed notice); memory
//                                      every 100 sales, growth after the first 200 under 1 MB.
//   counter_soak_bench visits [count]  (default 200) visits of the order history (an order opened
//                                      and its duplicate bill printed), the reports (loaded) and
//                                      the printer setup (a scan); memory every 20 visits, growth
//                                      after the first 40 under 1 MB.
//
// The exit status says whether the growth stayed under its limit. The printer scan probes only
// 127.0.0.x, on the virtual printer's port.

#include "earlier_orders.h"

#include "app/app_router.h"
#include "app/my_app.h"
#include "composition/service_locator.h"
#include "composition/startup.h"
#include "data/database/app_database.h"
#include "data/helper/category_helper.h"
#include "data/helper/products_helper.h"
#include "features/history/bloc/history_bloc.h"
#include "features/history/view/order_list_view.h"
#include "features/printer_setup/bloc/printer_bloc.h"
#include "features/report/bloc/reports_bloc.h"
#include "features/setup/domain/setup_repository.h"
#include "platform/desktop_platform.h"
#include "printing/setup/printer_helper.h"
#include "printing/storage/printer_repository.h"
#include "printing/transports/installed_printer_transport.h"
#include "printing/transports/local_address_source.h"
#include "shared/time/clock.h"
#include "shared/ui/app_theme.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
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

// Two teas that never run out.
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

// Probes only loopback addresses: the scan covers 127.0.0.0/24.
class LoopbackAddress final : public LocalAddressSource {
public:
    std::optional<QHostAddress> localIpv4Address() const override
    {
        return QHostAddress(QStringLiteral("127.0.0.77"));
    }
};

// Prints the resident memory at every `every`-th step and judges the growth after `warmUp` steps.
class MemoryLog {
public:
    MemoryLog(const char* step, int every, int warmUp, QWidget& window)
        : _step(step)
        , _every(every)
        , _warmUp(warmUp)
        , _window(window)
    {
    }

    void after(int done)
    {
        if (done % _every != 0) {
            return;
        }
        _last = residentKiB();
        std::printf("%s %5d  resident %7.0f KiB  SQLite %5lld KiB  objects under the window %lld\n",
                    _step, done, _last, static_cast<long long>(sqlite3_memory_used() / 1024),
                    static_cast<long long>(_window.findChildren<QObject*>().size()));
        std::fflush(stdout);
        if (done == _warmUp) {
            _afterWarmUp = _last;
        }
    }

    // The exit status: whether the growth after the warm-up stayed under the limit.
    int verdict() const
    {
        if (_afterWarmUp == 0) {
            return 0;
        }
        const double growth = _last - _afterWarmUp;
        std::printf("growth after the first %d %s: %.0f KiB (allowed: under %.0f KiB)\n", _warmUp,
                    _step, growth, allowedGrowthKiB);
        return growth < allowedGrowthKiB ? 0 : 1;
    }

private:
    const char* _step;
    int _every;
    int _warmUp;
    QWidget& _window;
    double _afterWarmUp = 0;
    double _last = 0;
};

int ringUpSales(MyApp& root, int sales)
{
    Cashier cashier(*root.window());
    root.router().go(QStringLiteral("/home"));
    if (!waitUntil([&] { return cashier.tap(QStringLiteral("Green Tea")); })) {
        std::fprintf(stderr, "The counter did not show its products\n");
        return 2;
    }
    cashier.tap(QStringLiteral("Masala Chai"));

    MemoryLog memory("sales", 100, 200, *root.window());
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
        memory.after(sale);
    }
    return memory.verdict();
}

// The shopkeeper between sales: looks back at an order and reprints it, reads the reports and
// scans for printers, each on a screen built afresh, as a person does with a mouse.
class Shopkeeper {
public:
    Shopkeeper(MyApp& root, QDir tickets)
        : _root(root)
        , _window(*root.window())
        , _tickets(std::move(tickets))
    {
    }

    bool reprintAnOrder() const
    {
        _root.router().go(QStringLiteral("/history"));
        auto& bloc = _root.blocs().get<HistoryBloc>();
        auto* orders = _window.findChild<OrderListView*>(QStringLiteral("orderList"));
        if (orders == nullptr || !waitUntil([&] {
                return bloc.runningHandlers() == 0 && orders->model()->rowCount() > 0;
            })) {
            return false;
        }
        // The history remembers the open order; a click on its header would close it.
        auto* print = _window.findChild<QAbstractButton*>(QStringLiteral("printDuplicateButton"));
        if (print == nullptr || !print->isVisibleTo(&_window)) {
            QTest::mouseClick(orders->viewport(), Qt::LeftButton, {},
                              orders->headerRect(0).center());
            print = _window.findChild<QAbstractButton*>(QStringLiteral("printDuplicateButton"));
        }
        if (print == nullptr ||
            !waitUntil([&] { return print->isVisibleTo(&_window) && print->isEnabled(); })) {
            return false;
        }
        const qsizetype printed = _ticketCount();
        QTest::mouseClick(print, Qt::LeftButton);
        return waitUntil([&] { return bloc.runningHandlers() == 0 && _ticketCount() > printed; },
                         15s);
    }

    bool readTheReports() const
    {
        _root.router().go(QStringLiteral("/report"));
        auto& bloc = _root.blocs().get<ReportsBloc>();
        const QWidget* dashboard = _window.findChild<QWidget*>(QStringLiteral("reportsDashboard"));
        return dashboard != nullptr && waitUntil([&] {
                   return bloc.runningHandlers() == 0 &&
                          bloc.state().status != ApiFetchStatus::loading &&
                          dashboard->isVisibleTo(&_window);
               });
    }

    bool scanForPrinters() const
    {
        _root.router().go(QStringLiteral("/printer-setup"));
        auto& bloc = _root.blocs().get<PrinterBloc>();
        if (!waitUntil([&] { return bloc.runningHandlers() == 0; }, 15s)) {
            return false;
        }
        // "Scan" sits in the toolbar once printers are listed, in the empty view before.
        QAbstractButton* scan = nullptr;
        for (const char* name : {"toolbarScanButton", "emptyScanButton"}) {
            auto* button = _window.findChild<QAbstractButton*>(QString::fromLatin1(name));
            if (button != nullptr && button->isVisibleTo(&_window) && button->isEnabled()) {
                scan = button;
            }
        }
        if (scan == nullptr) {
            return false;
        }
        QTest::mouseClick(scan, Qt::LeftButton);
        return (bloc.state().isScanning || bloc.runningHandlers() > 0) &&
               waitUntil([&] { return bloc.runningHandlers() == 0; }, 15s);
    }

private:
    qsizetype _ticketCount() const
    {
        return _tickets.entryList({QStringLiteral("*.txt")}, QDir::Files).size();
    }

    MyApp& _root;
    QWidget& _window;
    QDir _tickets;
};

int visitScreens(MyApp& root, const QDir& tickets, int visits)
{
    const Shopkeeper shopkeeper(root, tickets);
    MemoryLog memory("visits", 20, 40, *root.window());
    for (int visit = 1; visit <= visits; ++visit) {
        if (!shopkeeper.reprintAnOrder()) {
            std::fprintf(stderr, "Visit %d: the order was not reprinted\n", visit);
            return 2;
        }
        if (!shopkeeper.readTheReports()) {
            std::fprintf(stderr, "Visit %d: the reports did not load\n", visit);
            return 2;
        }
        if (!shopkeeper.scanForPrinters()) {
            std::fprintf(stderr, "Visit %d: the printer scan did not run\n", visit);
            return 2;
        }
        memory.after(visit);
    }
    return memory.verdict();
}

// Scans probe 127.0.0.0/24 on the virtual printer's port, never the machine's network.
void scanLoopbackOnly(ServiceLocator& registry, quint16 port)
{
    registry.registerLazySingleton<LocalAddressSource>(
        [](ServiceLocator&) { return std::make_shared<LoopbackAddress>(); });
    registry.registerLazySingleton<PrinterSetupService>([port](ServiceLocator& r) {
        return std::make_shared<PrinterHelper>(r.get<InstalledPrinterTransport>(),
                                               r.get<LocalAddressSource>(), r.get<Clock>(),
                                               PrinterConnectionSettings{.scanPort = port});
    });
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tillora"));
    QApplication::setOrganizationName(QStringLiteral("TavrinTillora"));
    QLoggingCategory::setFilterRules(QStringLiteral("tillora.*=false"));
    const QStringList arguments = QApplication::arguments().mid(1);
    const bool visits = !arguments.isEmpty() && arguments.first() == QStringLiteral("visits");
    const QStringList counts = visits ? arguments.mid(1) : arguments;
    const int count = counts.isEmpty() ? (visits ? 200 : 2000) : counts.first().toInt();

    QTemporaryDir sandbox;
    qputenv("APPDATA", sandbox.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, sandbox.path());

    const quint16 port = freeLoopbackPort();
    const QDir tickets(sandbox.filePath(QStringLiteral("tickets")));
    QProcess printer;
    // Its line per ticket would pile up in this process's read buffer.
    printer.setStandardOutputFile(QProcess::nullDevice());
    printer.start(QStringLiteral(TILLORA_VIRTUAL_PRINTER),
                  {QStringLiteral("--port"), QString::number(port), QStringLiteral("--output"),
                   tickets.path()});
    if (!waitUntil([port] { return acceptsConnections(port); })) {
        std::fprintf(stderr, "The virtual printer did not start on port %u\n", port);
        return 2;
    }

    ServiceLocator& registry = getIt();
    prepareApplication(registry);
    // The soak opens no report dialog, so they would have no window to belong to.
    registerDesktopPlatform(registry, []() -> QWidget* { return nullptr; });
    scanLoopbackOnly(registry, port);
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
    const int verdict = visits ? visitScreens(root, tickets, count) : ringUpSales(root, count);
    printer.terminate();
    printer.waitForFinished();
    return verdict;
}
