// Building the range report over a year in which 300 products sold every day: 365 daily rows and
// 109 500 product summary rows to group.

#include "data/database/app_database.h"
#include "data/helper/report_helper.h"

#include <QLoggingCategory>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>

namespace {

// One script in one transaction writes 365 daily rows starting at 2025-01-01 (i = 0 to 364) and
// 300 product rows per day (j = 1 to 300). Quantity is 1 + (i * j) % 7 and sales are 20.5 times
// that. Day 0 sells 1 of every product, and on day 1 product 3 sells 4 for 82.
constexpr auto yearOfSales = R"(
    BEGIN;
    WITH RECURSIVE d(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM d WHERE i < 364)
    INSERT INTO daily_sales_summary (business_date, order_count, total_revenue, total_subtotal,
                                     total_tax, total_items, updated_at)
    SELECT date('2025-01-01', '+' || i || ' days'), 120, 15000.5, 14000, 1000.5, 900, 'now' FROM d;
    WITH RECURSIVE d(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM d WHERE i < 364),
                   p(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM p WHERE j < 300)
    INSERT INTO product_sales_daily_summary (business_date, product_key, product_id,
                                             product_name_snapshot, qty_sold, total_sales, updated_at)
    SELECT date('2025-01-01', '+' || i || ' days'), 'p' || j, 'p' || j, 'Product ' || j,
           1 + (i * j) % 7, 20.5 * (1 + (i * j) % 7), 'now' FROM d, p;
    COMMIT;
)";

// Only buildMonthlyReport is timed. The folder, the database and the year of rows are made once
// before the loop.
void BM_BuildMonthlyReportOverAYear(benchmark::State& state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("tillora.*=false"));
    QTemporaryDir folder;
    auto database = std::make_shared<AppDatabase>(QStringLiteral("tillora.db"), folder.path());
    database->database().exec(yearOfSales);
    ReportHelper reports(database);
    for (auto _ : state) {
        // DoNotOptimize keeps the returned report, so the build is not dropped as unused.
        benchmark::DoNotOptimize(
            reports.buildMonthlyReport(QDate(2025, 1, 1), QDate(2025, 12, 31)));
    }
}
BENCHMARK(BM_BuildMonthlyReportOverAYear)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

// BENCHMARK_MAIN supplies main for this executable.
BENCHMARK_MAIN();
