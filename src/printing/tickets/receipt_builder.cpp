/*
 * Turns a receipt model into one ESC/POS byte stream: an optional drawer pulse, reset, the shop
 * header, order line, item table, totals, payment lines, an optional pay QR code and the thank-you
 * note, then a feed and a cut. Column widths all derive from the format's column count, and every
 * text line goes through the generator with a style, so the layout follows the printer's paper and
 * text settings.
 */
#include "printing/tickets/receipt_builder.h"

#include "escpos/ticket_generator.h"
#include "printing/tickets/ticket_text.h"
#include "shared/format/money.h"
#include "shared/format/number_text.h"
#include "shared/time/time_text.h"

namespace {

using namespace ticketstyle;

} // namespace

QString ReceiptBuilder::_threeColumn(const QString& item, const QString& qty, const QString& price,
                                     int width)
{
    using namespace tickettext;
    // For a width of 42 this gives an item column of 21, quantity 5 and price 16, the remainder
    // absorbing the rounding of both divisions.
    const int itemWidth = _itemWidth(width);
    const int qtyWidth = width / 8;
    return padRight(clean(item), itemWidth) + center(clean(qty), qtyWidth) +
           padLeft(clean(price), width - itemWidth - qtyWidth);
}

QString ReceiptBuilder::_formatDateTime(Instant time)
{
    return timetext::formatLocal(time, "%d/%m/%Y   %H:%M");
}

QStringList ReceiptBuilder::_paymentLines(const Payment& payment, int width)
{
    using namespace tickettext;
    // Received and Change lines are added only when the payment carries those amounts.
    QStringList lines{QStringLiteral("Paid by %1").arg(payment::label(payment.method))};
    if (payment.amountReceived) {
        lines << twoColumn(QStringLiteral("Received"), money::ticketText(*payment.amountReceived),
                           width);
    }
    if (payment.changeGiven) {
        lines << twoColumn(QStringLiteral("Change"), money::ticketText(*payment.changeGiven), width);
    }
    return lines;
}

QByteArray ReceiptBuilder::build(const ReceiptModel& receipt, TicketFormat format) const
{
    using namespace tickettext;
    const int width = format.columns();
    TicketGenerator ticket(format);
    const bool paidInCash = receipt.payment && receipt.payment->method == PaymentMethod::cash;
    // The pulse comes before the reset so the drawer opens as the ticket starts; a reprinted
    // duplicate or a non-cash sale sends none.
    QByteArray bytes = paidInCash && !receipt.isDuplicate
                           ? TicketGenerator::drawerPulse(format.drawer)
                           : QByteArray();
    bytes += ticket.reset();
    const auto line = [&](const QString& text, TicketStyle style = leftRegular) {
        bytes += ticket.textLine(text, style);
    };

    bytes += shopHeader(ticket, receipt.shop);

    if (receipt.isDuplicate) {
        line(center(QStringLiteral("*** DUPLICATE BILL ***"), width), centeredBold);
        line(divider(width));
    }
    line(center(QStringLiteral("Ord#%1").arg(receipt.orderNumber), width));
    line(center(_formatDateTime(receipt.createdAt), width));

    line(divider(width));
    line(
        _threeColumn(QStringLiteral("Item"), QStringLiteral("Qty"), QStringLiteral("Price"), width),
        leftBold);
    line(divider(width));
    // Names are wrapped to the item column; a name that fits shares the row with quantity and
    // price, while a longer one prints each of its lines alone followed by a row with an empty
    // item column.
    for (const ReceiptItemModel& item : receipt.items) {
        const QStringList nameLines = wrap(item.name, _itemWidth(width));
        const QString qty = QString::number(item.qty);
        const QString amount = money::ticketText(item.lineTotal);
        if (nameLines.size() == 1) {
            line(_threeColumn(nameLines.first(), qty, amount, width));
            continue;
        }
        for (const QString& nameLine : nameLines) {
            line(nameLine);
        }
        line(_threeColumn(QString(), qty, amount, width));
    }
    line(divider(width));

    const TaxCalculation& bill = receipt.bill;
    // Without tax only the total is printed, so subtotal and tax lines never appear for an untaxed
    // bill.
    if (bill.taxEnabled) {
        line(twoColumn(QStringLiteral("Subtotal"), money::ticketText(bill.subtotal), width));
        line(twoColumn(
            QStringLiteral("Tax (%1%)").arg(numbertext::wholeOrShortest(bill.taxPercentage)),
            money::ticketText(bill.taxAmount), width));
        line(divider(width));
    }
    line(twoColumn(QStringLiteral("Total"), money::ticketText(bill.totalAmount), width), leftBold);
    line(divider(width));
    if (receipt.payment) {
        for (const QString& paymentLine : _paymentLines(*receipt.payment, width)) {
            line(paymentLine);
        }
        line(divider(width));
    }
    // The QR encodes the link's UTF-8 bytes, and the ID printed under it is the one the link was
    // built from.
    if (receipt.upiLink) {
        line(QStringLiteral("Scan to pay"), centered);
        bytes += ticket.qrCode(receipt.upiLink->toUtf8());
        line(receipt.upiId, centered);
        line(divider(width));
    }

    // The note wraps to the full width, not the item column.
    for (const QString& noteLine : wrap(receipt.shop.thankYouNote, width)) {
        line(noteLine, centered);
    }

    line(divider(width));
    // Feeds before cutting so the last line clears the cutter.
    bytes += ticket.feed();
    bytes += ticket.cut();
    return bytes;
}
