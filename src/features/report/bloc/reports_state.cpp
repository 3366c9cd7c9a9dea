/*
 * Writes a ReportsState as text, field by field. Absent optionals print as "null", and every
 * double goes through numbertext::shortestWithPoint. listText renders both model lists, each item
 * through its own lambda.
 */
#include "features/report/bloc/reports_state.h"

#include "shared/format/number_text.h"

#include <QStringList>

namespace {

// Spells a bool as "true" or "false".
QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString summaryText(const std::optional<SalesSummaryModel>& summary)
{
    if (!summary) {
        return QStringLiteral("null");
    }
    // The multi-argument arg fills %2, %3 and %4 at once. The integer args around it fill %1 and
    // %5.
    return QStringLiteral("SalesSummaryModel(orderCount: %1, totalRevenue: %2, totalSubtotal: %3, "
                          "totalTax: %4, totalItems: %5)")
        .arg(summary->orderCount)
        .arg(numbertext::shortestWithPoint(summary->totalRevenue),
             numbertext::shortestWithPoint(summary->totalSubtotal),
             numbertext::shortestWithPoint(summary->totalTax))
        .arg(summary->totalItems);
}

// Joins the formatted items with ", " inside square brackets; an empty list gives "[]".
template <typename T, typename Format> QString listText(const QList<T>& items, Format format)
{
    QStringList parts;
    for (const T& item : items) {
        parts.append(format(item));
    }
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

QString toString(const ReportsState& state)
{
    const QString topProducts = listText(state.topProducts, [](const TopSellingProductModel& p) {
        return QStringLiteral("TopSellingProductModel(name: %1, orders: %2, amount: %3)")
            .arg(p.name)
            .arg(p.orders)
            .arg(numbertext::shortestWithPoint(p.amount));
    });
    const QString weeklySales = listText(state.weeklySales, [](const WeeklySalesDataModel& bar) {
        return QStringLiteral("WeeklySalesDataModel(label: %1, amount: %2)")
            .arg(bar.label, numbertext::shortestWithPoint(bar.amount));
    });
    // The selected date prints as ISO yyyy-MM-dd, or "null" when none is selected.
    return QStringLiteral("ReportsState(status: ") + toString(state.status) +
           QStringLiteral(", selectedDate: ") +
           (state.selectedDate ? state.selectedDate->toString(Qt::ISODate)
                               : QStringLiteral("null")) +
           QStringLiteral(", salesSummary: ") + summaryText(state.salesSummary) +
           QStringLiteral(", topProducts: ") + topProducts + QStringLiteral(", weeklySales: ") +
           weeklySales + QStringLiteral(", isDownloading: ") + flag(state.isDownloading) +
           QStringLiteral(", isPrintingReport: ") + flag(state.isPrintingReport) + QLatin1Char(')');
}
