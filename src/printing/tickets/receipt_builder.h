#pragma once

#include "escpos/ticket_format.h"
#include "printing/tickets/receipt_models.h"

#include <QByteArray>

// Lays out a sale receipt as ESC/POS bytes in a printer's format. Holds no state.
class ReceiptBuilder {
public:
    // A cash sale's receipt starts with the pulse that opens the format's drawer; a duplicate
    // never does.
    QByteArray build(const ReceiptModel& receipt, TicketFormat format) const;

private:
    // "Paid by Cash", and for cash what was received and the change.
    static QStringList _paymentLines(const Payment& payment, int width);
    // The item column takes half the line, the quantity an eighth, centred; the price the rest,
    // flush right: 24, 6 and 18 columns on 80 mm paper.
    static QString _threeColumn(const QString& item, const QString& qty, const QString& price,
                                int width);
    static int _itemWidth(int width) { return width / 2; }
    // "07/03/2026   14:05", local time.
    static QString _formatDateTime(Instant time);
};
