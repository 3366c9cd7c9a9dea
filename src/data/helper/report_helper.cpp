/*
 * Builds reports over an inclusive range of days from the daily_sales_summary and
 * product_sales_daily_summary tables, plus one grouped read of sale_orders for the payment totals.
 * Each public query first checks the order of the range, then binds both ends as business-date
 * text through rangeQuery. buildMonthlyReport calls the other three and then adds the order,
 * revenue and item totals and the average per day. A reversed range therefore throws before
 * anything is read.
 */
#include "data/helper/report_helper.h"

#include "data/database/app_database.h"
#include "data/database/sql_values.h"
#include "shared/format/money.h"
#include "shared/result/invalid_argument_error.h"
#include "shared/time/time_text.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QHash>

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace {

// Equal dates pass and give a one-day range.
void requireOrderedRange(QDate startDate, QDate endDate)
{
    if (endDate < startDate) {
        throw InvalidArgumentError(QStringLiteral("endDate"),
                                   QStringLiteral("Must not precede startDate"));
    }
}

// A statement over the summaries of the range, its two bounds bound.
SQLite::Statement rangeQuery(SQLite::Database& db, const char* sql, QDate startDate, QDate endDate)
{
    // Both bounds are bound as business-date text, and BETWEEN includes both ends.
    SQLite::Statement query(db, sql);
    sql::bindAll(query, {timetext::businessDate(startDate), timetext::businessDate(endDate)});
    return query;
}

} // namespace

ReportHelper::ReportHelper(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

QList<DailySalesReportModel> ReportHelper::getMonthlySales(QDate startDate, QDate endDate)
{
    requireOrderedRange(startDate, endDate);
    SQLite::Statement query =
        rangeQuery(_database->database(),
                   "SELECT business_date, order_count, total_revenue, total_subtotal, total_tax "
                   "FROM daily_sales_summary WHERE business_date BETWEEN ? AND ?",
                   startDate, endDate);
    // Keyed by the stored date text so that each calendar day in the loop below can look up its
    // row.
    QHash<QString, DailySalesReportModel> rowsByDate;
    while (query.executeStep()) {
        rowsByDate.insert(sql::text(query.getColumn(0)),
                          {.date = {},
                           .orderCount = query.getColumn(1).getInt64(),
                           .totalRevenue = query.getColumn(2).getDouble(),
                           .totalSubtotal = query.getColumn(3).getDouble(),
                           .totalTax = query.getColumn(4).getDouble()});
    }
    QList<DailySalesReportModel> days;
    // Walks backwards from the end: start Mar 1 and end Mar 3 give Mar 3, Mar 2, Mar 1. A day with
    // no summary row gets a default-constructed row with only its date set.
    for (QDate day = endDate; day >= startDate; day = day.addDays(-1)) {
        DailySalesReportModel row = rowsByDate.value(timetext::businessDate(day));
        row.date = day;
        days.append(row);
    }
    return days;
}

QList<ProductSalesSummaryModel> ReportHelper::getProductSalesSummary(QDate startDate, QDate endDate)
{
    requireOrderedRange(startDate, endDate);
    // Summed here rather than with GROUP BY: SQLite sorts every row of the range to group them,
    // which over a year of a busy shop's rows costs several times reading them.
    SQLite::Statement query =
        rangeQuery(_database->database(),
                   "SELECT product_key, product_name_snapshot, qty_sold, total_sales "
                   "FROM product_sales_daily_summary WHERE business_date BETWEEN ? AND ?",
                   startDate, endDate);
    QList<ProductSalesSummaryModel> products;
    std::unordered_map<std::string, qsizetype> positionByProduct;
    std::string productKey; // reused, so reading a row allocates nothing
    while (query.executeStep()) {
        const SQLite::Column key = query.getColumn(0);
        const SQLite::Column name = query.getColumn(1);
        // The key's length first, so that no key and name pair can read as another.
        const int keyBytes = key.getBytes();
        // Key "ab" with name "c" and key "a" with name "bc" would both spell "abc". The prefix
        // makes them 2,"ab","c" and 1,"a","bc". The prefix is the int's raw bytes, which is enough
        // because the map lives only inside this call.
        productKey.assign(reinterpret_cast<const char*>(&keyBytes), sizeof keyBytes);
        productKey.append(key.getText(), static_cast<size_t>(keyBytes));
        productKey.append(name.getText(), static_cast<size_t>(name.getBytes()));
        // try_emplace records the next list index only for a new pair. A pair seen before points
        // back at its entry, so the same product's rows from three days add into one entry.
        const auto [entry, added] = positionByProduct.try_emplace(productKey, products.size());
        if (added) {
            products.append({sql::text(name), 0, 0});
        }
        ProductSalesSummaryModel& product = products[entry->second];
        product.qtySold += query.getColumn(2).getInt64();
        product.totalSales += query.getColumn(3).getDouble();
    }
    // Most units first, then higher sales. stable_sort keeps pairs tied on both figures in the
    // order they were first read.
    std::stable_sort(products.begin(), products.end(),
                     [](const ProductSalesSummaryModel& a, const ProductSalesSummaryModel& b) {
                         if (a.qtySold != b.qtySold) {
                             return a.qtySold > b.qtySold;
                         }
                         return a.totalSales > b.totalSales;
                     });
    return products;
}

QList<PaymentTotalModel> ReportHelper::getPaymentTotals(QDate startDate, QDate endDate)
{
    requireOrderedRange(startDate, endDate);
    SQLite::Statement query =
        rangeQuery(_database->database(),
                   "SELECT payment_method, SUM(total_amount) FROM sale_orders "
                   "WHERE business_date BETWEEN ? AND ? GROUP BY payment_method",
                   startDate, endDate);
    // Indexed by method, "not recorded" last; a method no version writes counts as not recorded.
    std::array<double, 5> amounts{};
    // The last slot, index 4.
    constexpr std::size_t notRecorded = amounts.size() - 1;
    while (query.executeStep()) {
        const std::optional<PaymentMethod> method =
            payment::fromStoredText(sql::optionalText(query.getColumn(0)).value_or(QString()));
        // A NULL method becomes an empty string. Any text that fromStoredText does not map falls
        // into the not-recorded slot. at() bounds-checks the index.
        amounts.at(method ? static_cast<std::size_t>(*method) : notRecorded) +=
            query.getColumn(1).getDouble();
    }
    QList<PaymentTotalModel> totals;
    for (std::size_t index = 0; index < amounts.size(); ++index) {
        const double amount = money::round2(amounts.at(index));
        // A slot whose rounded amount is zero is dropped. Slot order gives the order of the
        // result.
        if (amount != 0) {
            totals.append({index == notRecorded
                               ? std::nullopt
                               : std::optional(static_cast<PaymentMethod>(index)),
                           amount});
        }
    }
    return totals;
}

MonthlySalesReportModel ReportHelper::buildMonthlyReport(QDate startDate, QDate endDate)
{
    // Each of the three calls checks the range again, so a reversed range throws before any field
    // of the report is filled.
    MonthlySalesReportModel report;
    report.paymentTotals = getPaymentTotals(startDate, endDate);
    report.dailySales = getMonthlySales(startDate, endDate);
    report.productSales = getProductSalesSummary(startDate, endDate);
    for (const DailySalesReportModel& day : std::as_const(report.dailySales)) {
        report.totalOrders += day.orderCount;
        report.totalRevenue += day.totalRevenue;
        report.totalSubtotal += day.totalSubtotal;
        report.totalTax += day.totalTax;
    }
    SQLite::Statement products = rangeQuery(
        _database->database(),
        "SELECT COALESCE(SUM(total_items), 0) AS total_products FROM daily_sales_summary "
        "WHERE business_date BETWEEN ? AND ?",
        startDate, endDate);
    // With COALESCE, the SUM always gives one row, and that value is 0 when the range has no
    // summary rows.
    products.executeStep();
    report.totalProducts = products.getColumn(0).getInt64();
    // dailySales holds one row per day of the range, so the divisor is the day count and is at
    // least 1. For example, a revenue of 300 over Mar 1 to Mar 3 gives 100.
    report.averagePerDay = report.totalRevenue / static_cast<double>(report.dailySales.size());
    return report;
}
