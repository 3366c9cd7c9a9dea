/*
 * Builds the receipt from the top down: printer reset, shop header, optional duplicate banner,
 * order number and time, the item table, tax lines when enabled, the total and the wrapped
 * thank-you note, then a paper feed and a cut. Each text line goes through the local line lambda,
 * which appends to one byte buffer.
 */
#include "printing/receipt_builder.h"

#include "escpos/ticket_generator.h"
#include "printing/ticket_text.h"
#include "shared/format/money.h"
#include "shared/format/number_text.h"
#include "shared/time/time_text.h"

namespace {

using namespace ticketstyle;

// 24 + 6 + 18 = 48, the full width of a three-column row.
constexpr int itemWidth = 24;
constexpr int qtyWidth = 6;
constexpr int priceWidth = 18;

} // namespace

QString ReceiptBuilder::_threeColumn(const QString& item, const QString& qty, const QString& price)
{
    using namespace tickettext;
    return padRight(clean(item), itemWidth) + center(clean(qty), qtyWidth) +
           padLeft(clean(price), priceWidth);
}

QString ReceiptBuilder::_formatDateTime(Instant time)
{
    return timetext::formatLocal(time, "%d/%m/%Y   %H:%M");
}

QByteArray ReceiptBuilder::build(const ReceiptModel& receipt) const
{
    using namespace tickettext;
    TicketGenerator ticket;
    QByteArray bytes = ticket.reset();
    // Captures bytes by reference. The default style is left-aligned and regular.
    const auto line = [&](const QString& text, TicketStyle style = leftRegular) {
        bytes += ticket.textLine(text, style);
    };

    bytes += shopHeader(ticket, receipt.shop);

    if (receipt.isDuplicate) {
        line(center(QStringLiteral("*** DUPLICATE BILL ***"), lineWidth), centeredBold);
        line(divider());
    }
    line(center(QStringLiteral("Ord#%1").arg(receipt.orderNumber), lineWidth));
    line(center(_formatDateTime(receipt.createdAt), lineWidth));

    line(divider());
    line(_threeColumn(QStringLiteral("Item"), QStringLiteral("Qty"), QStringLiteral("Price")),
         leftBold);
    line(divider());
    for (const ReceiptItemModel& item : receipt.items) {
        const QStringList nameLines = wrap(item.name, itemWidth);
        const QString qty = QString::number(item.qty);
        const QString amount = money::ticketText(item.lineTotal);
        // A name that fits one line is printed beside its quantity and amount. A longer name
        // prints each wrapped line alone, followed by a row whose item column is empty and which
        // holds the quantity and amount.
        if (nameLines.size() == 1) {
            line(_threeColumn(nameLines.first(), qty, amount));
            continue;
        }
        for (const QString& nameLine : nameLines) {
            line(nameLine);
        }
        line(_threeColumn(QString(), qty, amount));
    }
    line(divider());

    // Subtotal and tax lines appear only when tax is enabled; the total prints either way.
    if (receipt.taxEnabled) {
        line(twoColumn(QStringLiteral("Subtotal"), money::ticketText(receipt.subtotal)));
        line(twoColumn(
            QStringLiteral("Tax (%1%)").arg(numbertext::wholeOrShortest(receipt.taxPercentage)),
            money::ticketText(receipt.taxAmount)));
        line(divider());
    }
    line(twoColumn(QStringLiteral("Total"), money::ticketText(receipt.total)), leftBold);
    line(divider());

    for (const QString& noteLine : wrap(receipt.shop.thankYouNote, lineWidth)) {
        line(noteLine, centered);
    }

    line(divider());
    bytes += ticket.feed();
    bytes += ticket.cut();
    return bytes;
}
