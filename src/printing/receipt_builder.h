#pragma once

#include "printing/receipt_models.h"

#include <QByteArray>

// Lays out a sale receipt on 80 mm paper as ESC/POS bytes. Holds no state.
class ReceiptBuilder {
public:
    QByteArray build(const ReceiptModel& receipt) const;

private:
    // Item in columns 1 to 24, quantity centred in 25 to 30, price flush right in 31 to 48.
    static QString _threeColumn(const QString& item, const QString& qty, const QString& price);
    // "07/03/2026   14:05", local time.
    static QString _formatDateTime(Instant time);
};
