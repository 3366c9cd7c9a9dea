/*
 * Builds the sales report ticket as ESC/POS bytes in a fixed order: shop header, title, date
 * range, print time, then the summary, daily sales and top products sections between dividers, and
 * a closing line. The section functions all write through one ReportLines, which owns the
 * TicketGenerator and the growing byte buffer. Its finish() adds the feed and the cut.
 */
#include "printing/report_receipt_builder.h"

#include "escpos/ticket_generator.h"
#include "printing/ticket_text.h"
#include "shared/format/date_text.h"
#include "shared/format/money.h"
#include "shared/time/time_text.h"

#include <algorithm>
#include <ranges>

namespace {

using namespace ticketstyle;
using namespace tickettext;

// 10 + 6 + 32 = 48 columns per daily row.
constexpr int dateWidth = 10;
constexpr int ordersWidth = 6;
constexpr int dailyAmountWidth = 32;

// 24 + 8 + 16 = 48 columns per product row.
constexpr int productNameWidth = 24;
constexpr int qtyWidth = 8;
constexpr int productAmountWidth = 16;

// Only the first ten entries of the best-first list are printed, and the rest are dropped.
constexpr qsizetype printedProducts = 10;

// Date in columns 1 to 10, orders flush right in 11 to 16, amount flush right in 17 to 48.
QString dailyRow(const QString& date, const QString& orders, const QString& amount)
{
    return padRight(clean(date), dateWidth) + padLeft(clean(orders), ordersWidth) +
           padLeft(clean(amount), dailyAmountWidth);
}

// Name in columns 1 to 24, quantity flush right in 25 to 32, amount flush right in 33 to 48.
QString productRow(const QString& name, const QString& qty, const QString& amount)
{
    return padRight(clean(name), productNameWidth) + padLeft(clean(qty), qtyWidth) +
           padLeft(clean(amount), productAmountWidth);
}

bool hadSales(const DailySalesReportModel& day)
{
    // One order with zero revenue counts as a sale day, and so does a positive amount with no
    // orders.
    return day.orderCount >= 1 || day.totalRevenue > 0;
}

// Appends one text line after another to the ticket.
class ReportLines {
public:
    // _bytes starts with the reset command. This relies on _ticket being declared before _bytes,
    // so the generator is built first.
    ReportLines()
        : _bytes(_ticket.reset())
    {
    }

    void line(const QString& text, TicketStyle style = leftRegular)
    {
        _bytes += _ticket.textLine(text, style);
    }
    void shopHeader(const ShopReceiptSettings& shop)
    {
        _bytes += tickettext::shopHeader(_ticket, shop);
    }
    QByteArray finish()
    {
        _bytes += _ticket.feed();
        _bytes += _ticket.cut();
        return _bytes;
    }

private:
    TicketGenerator _ticket;
    QByteArray _bytes;
};

void addSummary(ReportLines& lines, const MonthlySalesReportModel& report)
{
    lines.line(QStringLiteral("SUMMARY"), leftBold);
    lines.line(twoColumn(QStringLiteral("Total orders"), QString::number(report.totalOrders)));
    lines.line(twoColumn(QStringLiteral("Subtotal"), money::ticketText(report.totalSubtotal)));
    lines.line(twoColumn(QStringLiteral("Tax collected"), money::ticketText(report.totalTax)));
    lines.line(twoColumn(QStringLiteral("Total revenue"), money::ticketText(report.totalRevenue)));
    lines.line(twoColumn(QStringLiteral("Products sold"), QString::number(report.totalProducts)));
    lines.line(twoColumn(QStringLiteral("Average/day"), money::ticketText(report.averagePerDay)));
}

void addDailySales(ReportLines& lines, const QList<DailySalesReportModel>& newestFirst)
{
    lines.line(QStringLiteral("DAILY SALES"), leftBold);
    lines.line(dailyRow(QStringLiteral("Date"), QStringLiteral("Ord"), QStringLiteral("Sales")),
               leftBold);
    // Only all-zero days are left out, but "No daily sales" also covers a range whose figures are
    // odd rather than sales (a day with a negative amount and no orders).
    for (const DailySalesReportModel& day : newestFirst | std::views::reverse) {
        // Walking the newest-first list in reverse prints the oldest day at the top.
        if (day.orderCount == 0 && day.totalRevenue == 0) {
            continue;
        }
        lines.line(dailyRow(day.date.toString(QStringLiteral("dd/MM")),
                            QString::number(day.orderCount), money::ticketText(day.totalRevenue)));
    }
    if (std::ranges::none_of(newestFirst, hadSales)) {
        lines.line(QStringLiteral("No daily sales"));
    }
}

void addTopProducts(ReportLines& lines, const QList<ProductSalesSummaryModel>& bestFirst)
{
    lines.line(QStringLiteral("TOP PRODUCTS"), leftBold);
    lines.line(
        productRow(QStringLiteral("Product"), QStringLiteral("Qty"), QStringLiteral("Total")),
        leftBold);
    // An empty list prints a placeholder under the header and stops there.
    if (bestFirst.isEmpty()) {
        lines.line(QStringLiteral("No product sales"));
        return;
    }
    for (const ProductSalesSummaryModel& product : bestFirst | std::views::take(printedProducts)) {
        QStringList nameLines = wrap(product.name, productNameWidth);
        // If wrapping yields no lines, a placeholder name keeps the row with its quantity and
        // total.
        if (nameLines.isEmpty()) {
            nameLines << QStringLiteral("Unknown product");
        }
        // The first name line shares the row with quantity and total, and further lines follow
        // alone beneath it. This is the reverse of the sale receipt's layout.
        lines.line(productRow(nameLines.first(), QString::number(product.qtySold),
                              money::ticketText(product.totalSales)));
        for (const QString& nameLine : nameLines | std::views::drop(1)) {
            lines.line(nameLine);
        }
    }
}

} // namespace

QByteArray ReportReceiptBuilder::build(const ReportReceiptModel& model) const
{
    ReportLines lines;
    lines.shopHeader(model.shopSettings);
    lines.line(QStringLiteral("SALES REPORT"), centeredBold);
    lines.line(datetext::dayMonthYear(model.startDate) + QStringLiteral(" - ") +
                   datetext::dayMonthYear(model.endDate),
               centered);
    lines.line(QStringLiteral("Printed ") +
                   timetext::formatLocal(model.generatedAt, "%d/%m/%Y %H:%M"),
               centered);
    lines.line(divider());
    addSummary(lines, model.report);
    lines.line(divider());
    addDailySales(lines, model.report.dailySales);
    lines.line(divider());
    addTopProducts(lines, model.report.productSales);
    lines.line(divider());
    lines.line(QStringLiteral("Generated by Tavrin POS"), centered);
    return lines.finish();
}
