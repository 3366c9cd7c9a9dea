#pragma once

#include "printing/storage/shop_receipt_settings.h"
#include "shared/billing/tax_calculation.h"
#include "shared/models/payment.h"
#include "shared/time/clock.h"

#include <QList>
#include <QString>

// One printed line of a receipt.
struct ReceiptItemModel {
    QString name;
    qint64 qty = 0;
    double lineTotal = 0;

    bool operator==(const ReceiptItemModel&) const = default;
};

// Everything a sale receipt shows.
struct ReceiptModel {
    ShopReceiptSettings shop;
    qint64 orderNumber = 0;
    // Printed in local time.
    Instant createdAt;
    QList<ReceiptItemModel> items;
    // The subtotal and tax lines are printed only when tax was on.
    TaxCalculation bill;
    // Printed after the total; none when the counter did not ask.
    std::optional<Payment> payment;
    // The UPI link of the "Scan to pay" QR code and the ID printed under it; none prints none.
    std::optional<QString> upiLink;
    QString upiId;
    bool isDuplicate = false;
};
