// Opening the order history on a database of a busy shop's 200 000 orders, until the list has
// been drawn: the screen is built, its state machine loads the newest 100 orders, and the window
// paints the tiles.

#include "composition/injection.h"
#include "composition/service_locator.h"
#include "features/history/bloc/history_bloc.h"
#include "features/history/domain/history_service.h"
#include "features/history/view/history_page.h"
#include "printing/receipt_print_service.h"
#include "shared/database/app_database.h"
#include "shared/helper/sales_helper.h"
#include "shared/navigation/app_navigator.h"
#include "shared/ui/app_theme.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <benchmark/benchmark.h>

namespace {

class NoNavigation final : public AppNavigator {
public:
    void go(const QString&, const QVariant&) override {}
};

// 200 000 orders a minute apart, with two lines each, written in one transaction.
void storeOrders(SQLite::Database& db)
{
    SQLite::Transaction transaction(db);
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
            "INSERT INTO sale_orders (id, order_number, total_amount, subtotal, total_items, "
            "business_date, created_at, created_at_epoch_ms, updated_at) "
            "SELECT 'order-' || i, i, 40 + i % 500, 40 + i % 500, 3, "
            "date(1700000000 + i * 60, 'unixepoch'), "
            "strftime('%Y-%m-%dT%H:%M:%f', 1700000000 + i * 60, 'unixepoch'), "
            "(1700000000 + i * 60) * 1000, "
            "strftime('%Y-%m-%dT%H:%M:%f', 1700000000 + i * 60, 'unixepoch') FROM n");
    db.exec(
        "INSERT INTO sale_items (id, order_id, product_name_snapshot, qty, unit_price, line_total, "
        "business_date, created_at) "
        "SELECT id || '_' || k, id, 'Masala Chai', 1 + k, 10, 10 * (1 + k), business_date, "
        "created_at "
        "FROM sale_orders, (SELECT 0 AS k UNION ALL SELECT 1)");
    transaction.commit();
}

void BM_OpenHistoryScreen(benchmark::State& state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("tillora.*=false"));
    QTemporaryDir folder;
    ServiceLocator registry;
    configureDependencies(registry, folder.path());
    auto database = registry.get<AppDatabase>();
    database->init();
    storeOrders(database->database());

    AppTheme::install(*qApp);
    HistoryBloc bloc(std::make_shared<HistoryService>(registry.get<SalesHelper>()),
                     registry.get<ReceiptPrintService>());
    NoNavigation navigator;
    QWidget window;
    window.resize(1280, 800);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("The window was not shown");
        return;
    }

    for (auto _ : state) {
        // Each visit builds the screen afresh and reloads the list, as the shell does.
        auto* page = new HistoryPage(bloc, navigator);
        layout->addWidget(page);
        page->show();
        layout->activate();
        bloc.add(HistoryEvent::Started{});
        const QPixmap drawn = window.grab();
        benchmark::DoNotOptimize(drawn);
        if (bloc.state().orders.size() != 100) {
            state.SkipWithError("The list did not load 100 orders");
            return;
        }
        state.PauseTiming();
        delete page;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenHistoryScreen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
