/*
 * Checks the report queries of SalesHelper and ReportHelper by writing daily and per-product
 * summary rows, or raw orders, straight into the tables and reading the figures back. Every test
 * passes its dates explicitly. One test runs under a set time zone to check that a range steps by
 * calendar day.
 */
#include "data/database/sql_values.h"
#include "data/helper/report_helper.h"
#include "data/helper/sales_helper.h"
#include "shared/result/invalid_argument_error.h"
#include "support/fake_clock.h"
#include "support/scoped_time_zone.h"
#include "support/temp_database.h"

#include <SQLiteCpp/Statement.h>

#include <gtest/gtest.h>

namespace {

// The daily summaries written directly, so each test states exactly the figures it reads back.
class ReportQueriesTest : public ::testing::Test {
protected:
    // Writes one daily_sales_summary row for the date. Subtotal, tax and item count default to
    // zero for tests that read only orders and revenue.
    void day(const char* date, qint64 orders, double revenue, double subtotal = 0, double tax = 0,
             qint64 items = 0)
    {
        SQLite::Statement insert(
            database.db(), "INSERT INTO daily_sales_summary (business_date, order_count, "
                           "total_revenue, total_subtotal, total_tax, total_items, updated_at) "
                           "VALUES (?, ?, ?, ?, ?, ?, 'now')");
        sql::bindAll(insert, {date, orders, revenue, subtotal, tax, items});
        insert.exec();
    }

    // Writes one product_sales_daily_summary row under a product key, together with the name that
    // reports show.
    void product(const char* date, const QString& key, const QString& name, qint64 qty,
                 double amount)
    {
        SQLite::Statement insert(
            database.db(), "INSERT INTO product_sales_daily_summary (business_date, product_key, "
                           "product_name_snapshot, qty_sold, total_sales, updated_at) "
                           "VALUES (?, ?, ?, ?, ?, 'now')");
        sql::bindAll(insert, {date, key, name, qty, amount});
        insert.exec();
    }

    TempDatabase database;
    // The FakeClock is never advanced in this file, since every query here takes its dates as
    // arguments.
    SalesHelper sales{database.appDatabase(), std::make_shared<FakeClock>()};
    ReportHelper reports{database.appDatabase()};
};

QStringList names(const auto& list)
{
    QStringList result;
    for (const auto& entry : list) {
        result << entry.name;
    }
    return result;
}

} // namespace

TEST_F(ReportQueriesTest, DayFiguresAndTopSellers)
{
    day("2026-03-05", 4, 1249.6, 1190, 59.6, 23);
    for (int i = 1; i <= 11; ++i) {
        product("2026-03-05", QStringLiteral("p%1").arg(i), QStringLiteral("Product %1").arg(i), i,
                i * 10.0);
    }
    // Equal units: the larger amount first.
    product("2026-03-05", "tie", "Tie with more money", 11, 500);
    product("2026-03-04", "p1", "Product 1", 99, 990); // another day

    EXPECT_EQ(sales.getSalesSummary(QDate(2026, 3, 5)),
              (SalesSummaryModel{4, 1249.6, 1190, 59.6, 23}));
    // A day without a summary row gives the default, all-zero summary.
    EXPECT_EQ(sales.getSalesSummary(QDate(2026, 3, 6)), SalesSummaryModel{});

    const QList<TopSellingProductModel> top = sales.getTopSellingProducts(QDate(2026, 3, 5));
    // Twelve rows fall on 5 March, ranked by units sold. The tie at 11 units goes ahead of Product
    // 11 on its larger amount, and only ten rows are kept, so Products 1 and 2 drop out. The 4
    // March row is not counted.
    EXPECT_EQ(names(top), (QStringList{"Tie with more money", "Product 11", "Product 10",
                                       "Product 9", "Product 8", "Product 7", "Product 6",
                                       "Product 5", "Product 4", "Product 3"}));
    EXPECT_EQ(top.front(), (TopSellingProductModel{"Tie with more money", 11, 500}));
    EXPECT_TRUE(sales.getTopSellingProducts(QDate(2026, 3, 6)).isEmpty());
}

TEST_F(ReportQueriesTest, ChartCoversTheDayAndTheThreeBeforeAcrossAMonthEnd)
{
    day("2025-02-27", 1, 100);
    day("2025-03-02", 2, 250.5);
    day("2025-02-26", 1, 999); // outside the four days

    // The chart runs oldest first. 2025 is not a leap year, so 28 February is followed by 1 March,
    // and each day without a row shows 0.
    EXPECT_EQ(sales.getWeeklySalesChart(QDate(2025, 3, 2)),
              (QList<WeeklySalesDataModel>{
                  {"27 Feb", 100}, {"28 Feb", 0}, {"1 Mar", 0}, {"2 Mar", 250.5}}));
    EXPECT_EQ(SalesHelper::_formatDayLabel(QDate(2026, 12, 28)), "28 Dec");
}

TEST_F(ReportQueriesTest, RangeReportListsEveryDayNewestFirstWithTotals)
{
    day("2026-03-02", 3, 300, 280, 20, 7);
    day("2026-03-05", 9, 900, 900, 0, 9); // outside the range
    product("2026-03-02", "tea", "Tea", 5, 50);
    product("2026-03-02", "tea", "Masala Tea", 1, 15); // renamed product: its own row
    product("2026-03-02", "bun", "Bun", 5, 75);

    const MonthlySalesReportModel report =
        reports.buildMonthlyReport(QDate(2026, 3, 1), QDate(2026, 3, 3));

    // Each day of the inclusive range has a row, newest first, with zeros where no summary exists.
    // The 5 March row lies outside and is not counted.
    EXPECT_EQ(report.dailySales, (QList<DailySalesReportModel>{{QDate(2026, 3, 3), 0, 0, 0, 0},
                                                               {QDate(2026, 3, 2), 3, 300, 280, 20},
                                                               {QDate(2026, 3, 1), 0, 0, 0, 0}}));
    // Product rows are split by name, so the renamed Tea gets its own row. Bun and Tea both sold
    // 5, and Bun leads on its larger amount.
    EXPECT_EQ(report.productSales, (QList<ProductSalesSummaryModel>{
                                       {"Bun", 5, 75}, {"Tea", 5, 50}, {"Masala Tea", 1, 15}}));
    EXPECT_EQ(report.totalOrders, 3);
    EXPECT_EQ(report.totalRevenue, 300);
    EXPECT_EQ(report.totalSubtotal, 280);
    EXPECT_EQ(report.totalTax, 20);
    // totalProducts is the summed total_items, 7, not the 11 units of the product rows. The
    // average divides the revenue of 300 by the 3 days of the range.
    EXPECT_EQ(report.totalProducts, 7);
    EXPECT_DOUBLE_EQ(report.averagePerDay, 100);

    const MonthlySalesReportModel oneDay =
        reports.buildMonthlyReport(QDate(2026, 3, 2), QDate(2026, 3, 2));
    EXPECT_EQ(oneDay.dailySales.size(), 1);
    EXPECT_DOUBLE_EQ(oneDay.averagePerDay, 300);
}

TEST_F(ReportQueriesTest, RangeAcrossADaylightSavingChangeHasOneRowPerCalendarDay)
{
    const ScopedTimeZone zone("Europe/Berlin"); // clocks went forward on 2026-03-29
    day("2026-03-29", 1, 10);
    day("2026-03-30", 1, 20);

    QStringList dates;
    for (const DailySalesReportModel& row :
         reports.getMonthlySales(QDate(2026, 3, 28), QDate(2026, 3, 31))) {
        dates << row.date.toString(Qt::ISODate) + "=" + QString::number(row.totalRevenue);
    }
    EXPECT_EQ(dates,
              (QStringList{"2026-03-31=0", "2026-03-30=20", "2026-03-29=10", "2026-03-28=0"}));
}

TEST_F(ReportQueriesTest, AnEndBeforeTheStartIsRefused)
{
    const QDate start(2026, 3, 5);
    const QDate end = start.addDays(-1);
    // Each of the three range methods must throw InvalidArgumentError naming endDate. A call that
    // returns normally records a failure, and the loop goes on.
    for (const auto& call : std::initializer_list<std::function<void()>>{
             [&] { reports.getMonthlySales(start, end); },
             [&] { reports.getProductSalesSummary(start, end); },
             [&] { reports.buildMonthlyReport(start, end); }}) {
        try {
            call();
            ADD_FAILURE() << "an end before the start was accepted";
        } catch (const InvalidArgumentError& error) {
            EXPECT_EQ(error.argumentName(), "endDate");
            EXPECT_EQ(error.message(), "Must not precede startDate");
        }
    }
}

TEST_F(ReportQueriesTest, PaymentTotalsSplitTheRangeByMethodAndLeaveOutEmptyOnes)
{
    const auto order = [this](const char* date, double total, const char* method) {
        // The static counter is shared by every call of the lambda, which gives each order a
        // distinct id and order number.
        static int number = 0;
        ++number;
        SQLite::Statement insert(
            database.db(),
            "INSERT INTO sale_orders (id, order_number, total_amount, business_date, created_at, "
            "created_at_epoch_ms, updated_at, payment_method) VALUES (?, ?, ?, ?, 'now', 0, 'now', ?)");
        sql::bindAll(insert, {QStringLiteral("o%1").arg(number), number, total, date,
                              method ? QVariant(QString::fromLatin1(method)) : QVariant()});
        insert.exec();
    };
    order("2026-03-05", 65.49, "cash");
    order("2026-03-05", 0.1, "upi");
    order("2026-03-05", 0.2, "upi");
    order("2026-03-05", 40, nullptr);
    order("2026-03-05", 10, "other");
    order("2026-03-04", 500, "card"); // the day before
    order("2026-03-06", 0, "card"); // a free bill adds nothing

    using M = PaymentMethod;
    // Within 5 to 6 March the entries come as cash, then the two upi orders summed, then other,
    // with orders of no recorded method last.
    EXPECT_EQ(reports.getPaymentTotals(QDate(2026, 3, 5), QDate(2026, 3, 6)),
              (QList<PaymentTotalModel>{{M::cash, 65.49}, {M::upi, 0.3}, {M::other, 10},
                                        {std::nullopt, 40}}));
    EXPECT_EQ(reports.getPaymentTotals(QDate(2026, 3, 4), QDate(2026, 3, 4)),
              (QList<PaymentTotalModel>{{M::card, 500}}));
    EXPECT_TRUE(reports.getPaymentTotals(QDate(2026, 3, 7), QDate(2026, 3, 9)).isEmpty());
    // Over 4 and 5 March the report carries the card total too, five entries in all.
    EXPECT_EQ(reports.buildMonthlyReport(QDate(2026, 3, 4), QDate(2026, 3, 5)).paymentTotals.size(), 5);
    EXPECT_EQ(PaymentTotalModel{}.label(), QStringLiteral("Not recorded"));
    EXPECT_THROW(reports.getPaymentTotals(QDate(2026, 3, 5), QDate(2026, 3, 4)),
                 InvalidArgumentError);
}
