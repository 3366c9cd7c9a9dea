// Recording a 5-line sale on a busy shop's database: 200 000 orders with 1 000 000 lines already
// stored. Every sale is one transaction with synchronous = FULL, so this includes the flush.

#include "busy_shop.h"
#include "data/database/app_database.h"
#include "data/helper/sales_helper.h"
#include "shared/time/clock.h"

#include <QLoggingCategory>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>

namespace {

void BM_RecordSaleOnABusyDatabase(benchmark::State& state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("tillora.*=false"));
    QTemporaryDir folder;
    auto database = std::make_shared<AppDatabase>(QStringLiteral("tillora.db"), folder.path());
    database->database().exec(busyShop);
    SalesHelper sales(database, std::make_shared<SystemClock>());

    Cart cart;
    for (int i = 1; i <= 5; ++i) {
        cart.append(std::make_shared<const CartItemModel>(
            CartItemModel{QStringLiteral("p%1").arg(i * 7), QStringLiteral("Product %1").arg(i * 7), 20, 0, 2}));
    }
    const TaxCalculation bill = TaxCalculation::from(cart, {true, 18});
    for (auto _ : state) {
        benchmark::DoNotOptimize(sales.recordSale(cart, bill, cart::totalItems(cart)));
    }
}
BENCHMARK(BM_RecordSaleOnABusyDatabase)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
