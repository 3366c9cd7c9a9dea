#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "shared/models/payment.h"

#include <algorithm>
#include <optional>

// The figures of the reports, read from the daily summaries that every recorded sale keeps.
// Days are local calendar dates.

// One day's totals; all zero for a day without sales.
struct SalesSummaryModel {
    qint64 orderCount = 0;
    double totalRevenue = 0;
    double totalSubtotal = 0;
    double totalTax = 0;
    // Units sold.
    qint64 totalItems = 0;

    bool operator==(const SalesSummaryModel&) const = default;
};

// One of a day's best sellers.
struct TopSellingProductModel {
    QString name;
    // Units sold that day (a quantity, not a count of orders).
    qint64 orders = 0;
    double amount = 0;

    bool operator==(const TopSellingProductModel&) const = default;
};

// One bar of the four-day chart.
struct WeeklySalesDataModel {
    // "5 Mar"
    QString label;
    double amount = 0;

    bool operator==(const WeeklySalesDataModel&) const = default;
};

// One day of a range report; zeros for a day without sales.
struct DailySalesReportModel {
    QDate date;
    qint64 orderCount = 0;
    double totalRevenue = 0;
    double totalSubtotal = 0;
    double totalTax = 0;

    bool operator==(const DailySalesReportModel&) const = default;
};

// One product over a range, under one name as sold.
struct ProductSalesSummaryModel {
    QString name;
    qint64 qtySold = 0;
    double totalSales = 0;

    bool operator==(const ProductSalesSummaryModel&) const = default;
};

// The sales of a day or range paid one way: by a method, or not recorded (none).
struct PaymentTotalModel {
    std::optional<PaymentMethod> method;
    double amount = 0;

    // "Cash", "UPI", "Card", "Other" or "Not recorded".
    QString label() const
    {
        return method ? payment::label(*method) : QStringLiteral("Not recorded");
    }

    bool operator==(const PaymentTotalModel&) const = default;
};

// Whether any of the totals has a method: a breakdown of sales that were all "not recorded"
// (a shop that never asks) tells nothing, and reports leave it out.
inline bool hasRecordedPayments(const QList<PaymentTotalModel>& totals)
{
    return std::any_of(totals.begin(), totals.end(),
                       [](const PaymentTotalModel& total) { return total.method.has_value(); });
}

// The report of a range of days, both ends included.
struct MonthlySalesReportModel {
    qint64 totalOrders = 0;
    double totalRevenue = 0;
    double totalSubtotal = 0;
    double totalTax = 0;
    qint64 totalProducts = 0;
    double averagePerDay = 0;
    // Every day of the range, days without sales included, newest first.
    QList<DailySalesReportModel> dailySales;
    // Every product sold in the range, best first.
    QList<ProductSalesSummaryModel> productSales;
    // The methods with sales in the range, in the order cash, UPI, card, other, not recorded.
    QList<PaymentTotalModel> paymentTotals;

    bool operator==(const MonthlySalesReportModel&) const = default;
};
