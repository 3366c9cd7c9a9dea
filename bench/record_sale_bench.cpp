// Recording a 5-line sale on a busy shop's database: 200 000 orders with 1 000 000 lines already
// stored. Every sale is one transaction with synchronous = FULL, so this includes the flush.

#include "data/database/app_database.h"
#include "data/helper/sales_helper.h"
#include "shared/time/clock.h"

#include <QLoggingCategory>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>

namespace {

constexpr auto busyShop = R"(
    BEGIN;
    INSERT INTO categories VALUES ('c1', 'General', '2024-01-01T08:00:00.000', '2024-01-01T08:00:00.000', 0);
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
    INSERT INTO products (id, name, price, category_id, stock, created_at, updated_at)
    SELECT 'p' || i, 'Product ' || i, 5 + i % 95, 'c1', 1000000, '2024-01-01T08:00:00.000',
           '2024-01-01T08:00:00.000' FROM n;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)
    INSERT INTO sale_orders (id, order_number, total_amount, subtotal, total_items, business_date,
                             created_at, created_at_epoch_ms, updated_at)
    SELECT 'o' || i, i, 100, 100, 5, date('2024-01-01', '+' || (i / 548) || ' days'),
           date('2024-01-01', '+' || (i / 548) || ' days') || 'T12:00:00.000',
           1704110400000 + i * 60000, date('2024-01-01', '+' || (i / 548) || ' days') || 'T12:00:00.000'
    FROM n;
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999)
    INSERT INTO sale_items (id, order_id, product_id, product_name_snapshot, qty, unit_price,
                            line_total, business_date, created_at)
    SELECT 'o' || (1 + i / 5) || '_' || (i % 5), 'o' || (1 + i / 5), 'p' || (1 + i % 500),
           'Product ' || (1 + i % 500), 1, 20, 20, '2024-01-01', '2024-01-01T12:00:00.000'
    FROM n;
    COMMIT;
)";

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
    const TaxCalculation bill = TaxCalculation::from(true, cart::totalAmount(cart), 18);
    for (auto _ : state) {
        benchmark::DoNotOptimize(sales.recordSale(cart, bill, cart::totalItems(cart)));
    }
}
BENCHMARK(BM_RecordSaleOnABusyDatabase)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
