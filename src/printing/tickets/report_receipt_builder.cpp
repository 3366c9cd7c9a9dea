/*
 * Turns a ReportReceiptModel into ESC/POS bytes for one ticket format. ReportLines wraps a
 * TicketGenerator and gathers each section's lines into one byte array. Each free function writes
 * one section under a bold heading and takes its line width from the generator's column count, so
 * the same code fits both paper widths. build calls the sections in a fixed order between dividers
 * and calls finish last.
 */
#include "printing/tickets/report_receipt_builder.h"

#include "escpos/ticket_generator.h"
#include "printing/tickets/ticket_text.h"
#include "shared/format/date_text.h"
#include "shared/format/money.h"
#include "shared/time/time_text.h"

#include <algorithm>
#include <ranges>

namespace {

using namespace ticketstyle;
using namespace tickettext;

// Fixed widths of the date and order columns; the amount takes whatever is left of the line.
constexpr int dateWidth = 10;
constexpr int ordersWidth = 6;

// At most this many products are printed, in the order the report gives them.
constexpr qsizetype printedProducts = 10;

// Date in the first 10 columns, orders flush right in the next 6, amount flush right in the
// rest (columns 17 to 48 on 80 mm paper).
QString dailyRow(const QString& date, const QString& orders, const QString& amount, int width)
{
    // On 32 columns the amount gets 32 - 10 - 6 = 16 columns. Each text is cleaned first, and one
    // longer than its column is cut by padRight or padLeft.
    return padRight(clean(date), dateWidth) + padLeft(clean(orders), ordersWidth) +
           padLeft(clean(amount), width - dateWidth - ordersWidth);
}

int productNameWidth(int width) { return width / 2; }

// Name in the first half of the line, quantity flush right in the next sixth, amount flush
// right in the rest: 24, 8 and 16 columns on 80 mm paper.
QString productRow(const QString& name, const QString& qty, const QString& amount, int width)
{
    // On 32 columns this gives name 16, quantity 32 / 6 = 5 and amount 11. Wrapped name lines use
    // the same name width.
    const int nameWidth = productNameWidth(width);
    const int qtyWidth = width / 6;
    return padRight(clean(name), nameWidth) + padLeft(clean(qty), qtyWidth) +
           padLeft(clean(amount), width - nameWidth - qtyWidth);
}

bool hadSales(const DailySalesReportModel& day)
{
    // A day counts as having sales with at least one order or a positive revenue; a negative
    // amount alone does not count.
    return day.orderCount >= 1 || day.totalRevenue > 0;
}

// Appends one text line after another to the ticket.
class ReportLines {
public:
    // _bytes can be initialised from _ticket.reset() only because _ticket is declared first and is
    // therefore built before it; the reset bytes open every ticket.
    explicit ReportLines(TicketFormat format)
        : _ticket(format)
        , _bytes(_ticket.reset())
    {
    }

    int width() const { return _ticket.columns(); }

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
        // The feed and cut close the ticket, and build calls this once, after its last line.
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
    const int width = lines.width();
    lines.line(QStringLiteral("SUMMARY"), leftBold);
    lines.line(
        twoColumn(QStringLiteral("Total orders"), QString::number(report.totalOrders), width));
    lines.line(
        twoColumn(QStringLiteral("Subtotal"), money::ticketText(report.totalSubtotal), width));
    lines.line(
        twoColumn(QStringLiteral("Tax collected"), money::ticketText(report.totalTax), width));
    lines.line(
        twoColumn(QStringLiteral("Total revenue"), money::ticketText(report.totalRevenue), width));
    lines.line(
        twoColumn(QStringLiteral("Products sold"), QString::number(report.totalProducts), width));
    lines.line(
        twoColumn(QStringLiteral("Average/day"), money::ticketText(report.averagePerDay), width));
}

void addPayments(ReportLines& lines, const QList<PaymentTotalModel>& totals)
{
    const int width = lines.width();
    lines.line(QStringLiteral("PAYMENTS"), leftBold);
    for (const PaymentTotalModel& total : totals) {
        lines.line(twoColumn(total.label(), money::ticketText(total.amount), width));
    }
}

void addDailySales(ReportLines& lines, const QList<DailySalesReportModel>& newestFirst)
{
    const int width = lines.width();
    lines.line(QStringLiteral("DAILY SALES"), leftBold);
    lines.line(
        dailyRow(QStringLiteral("Date"), QStringLiteral("Ord"), QStringLiteral("Sales"), width),
        leftBold);
    // Only all-zero days are left out, but "No daily sales" also covers a range whose figures are
    // odd rather than sales (a day with a negative amount and no orders).
    for (const DailySalesReportModel& day : newestFirst | std::views::reverse) {
        // The list arrives newest first and is walked in reverse, so the ticket reads from the
        // oldest day to the newest.
        if (day.orderCount == 0 && day.totalRevenue == 0) {
            continue;
        }
        lines.line(dailyRow(day.date.toString(QStringLiteral("dd/MM")),
                            QString::number(day.orderCount), money::ticketText(day.totalRevenue),
                            width));
    }
    // This is checked over the whole list after the loop, so the note appears only when no day
    // passes hadSales.
    if (std::ranges::none_of(newestFirst, hadSales)) {
        lines.line(QStringLiteral("No daily sales"));
    }
}

void addTopProducts(ReportLines& lines, const QList<ProductSalesSummaryModel>& bestFirst)
{
    const int width = lines.width();
    lines.line(QStringLiteral("TOP PRODUCTS"), leftBold);
    lines.line(productRow(QStringLiteral("Product"), QStringLiteral("Qty"), QStringLiteral("Total"),
                          width),
               leftBold);
    if (bestFirst.isEmpty()) {
        lines.line(QStringLiteral("No product sales"));
        return;
    }
    for (const ProductSalesSummaryModel& product : bestFirst | std::views::take(printedProducts)) {
        // For "Large green tea latte" at 16 columns, wrap gives "Large green tea" for the row and
        // "latte" on a line of its own. A name that cleans to nothing wraps to no lines and prints
        // as "Unknown product".
        QStringList nameLines = wrap(product.name, productNameWidth(width));
        if (nameLines.isEmpty()) {
            nameLines << QStringLiteral("Unknown product");
        }
        lines.line(productRow(nameLines.first(), QString::number(product.qtySold),
                              money::ticketText(product.totalSales), width));
        // Continuation lines print alone in the regular left style, with no quantity or amount.
        for (const QString& nameLine : nameLines | std::views::drop(1)) {
            lines.line(nameLine);
        }
    }
}

} // namespace

QByteArray ReportReceiptBuilder::build(const ReportReceiptModel& model, TicketFormat format) const
{
    ReportLines lines(format);
    const int width = lines.width();
    lines.shopHeader(model.shopSettings);
    lines.line(QStringLiteral("SALES REPORT"), centeredBold);
    lines.line(datetext::dayMonthYear(model.startDate) + QStringLiteral(" - ") +
                   datetext::dayMonthYear(model.endDate),
               centered);
    lines.line(QStringLiteral("Printed ") +
                   timetext::formatLocal(model.generatedAt, "%d/%m/%Y %H:%M"),
               centered);
    lines.line(divider(width));
    addSummary(lines, model.report);
    lines.line(divider(width));
    // When hasRecordedPayments returns false, the payments section and its divider are both left
    // out.
    if (hasRecordedPayments(model.report.paymentTotals)) {
        addPayments(lines, model.report.paymentTotals);
        lines.line(divider(width));
    }
    addDailySales(lines, model.report.dailySales);
    lines.line(divider(width));
    addTopProducts(lines, model.report.productSales);
    lines.line(divider(width));
    lines.line(QStringLiteral("Generated by Tavrin POS"), centered);
    // finish adds the feed and cut, so no line can follow it.
    return lines.finish();
}
