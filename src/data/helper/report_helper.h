#pragma once

#include "shared/models/report_models.h"

#include <memory>

class AppDatabase;

// Assembles the report of a range of days from the daily summaries. Both ends of a range are
// included; an end before the start throws InvalidArgumentError for "endDate". Days are calendar
// days, so a range across a daylight-saving change still has one row per day. Database failures
// throw SQLite::Exception.
class ReportHelper {
public:
    explicit ReportHelper(std::shared_ptr<AppDatabase> database);

    // One row for every day of the range, newest first, zeros for days without sales.
    QList<DailySalesReportModel> getMonthlySales(QDate startDate, QDate endDate);
    // Every product sold in the range under each name it was sold as, best first.
    QList<ProductSalesSummaryModel> getProductSalesSummary(QDate startDate, QDate endDate);
    // The revenue of the range by how it was paid: the methods with a non-zero total, in the
    // order cash, UPI, card, other, then "not recorded". One grouped query over the orders
    // through their business_date index.
    QList<PaymentTotalModel> getPaymentTotals(QDate startDate, QDate endDate);
    MonthlySalesReportModel buildMonthlyReport(QDate startDate, QDate endDate);

private:
    std::shared_ptr<AppDatabase> _database;
};
