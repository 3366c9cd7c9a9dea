// Opening the order history on a database of a busy shop's 200 000 orders, until the list has
// been drawn: the screen is built, its state machine loads the newest 100 orders, and the window
// paints the tiles.

#include "earlier_orders.h"

#include "composition/injection.h"
#include "composition/service_locator.h"
#include "data/database/app_database.h"
#include "data/helper/sales_helper.h"
#include "features/history/bloc/history_bloc.h"
#include "features/history/domain/history_service.h"
#include "features/history/view/history_page.h"
#include "printing/tickets/receipt_print_service.h"
#include "shared/navigation/app_navigator.h"
#include "shared/ui/app_theme.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

class NoNavigation final : public AppNavigator {
public:
    void go(const QString&, const QVariant&) override {}
};

void BM_OpenHistoryScreen(benchmark::State& state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("tillora.*=false"));
    QTemporaryDir folder;
    ServiceLocator registry;
    configureDependencies(registry, folder.path());
    auto database = registry.get<AppDatabase>();
    database->init();
    storeEarlierOrders(database->database(), 200000);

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
