#pragma once

#include "shared/billing/tax_calculation.h"
#include "shared/models/payment.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// One stored order as the history lists it and the counter edits it.
struct OrderHistoryModel {
    QString id;
    qint64 orderNumber = 0;
    // Units, not lines.
    qint64 totalItems = 0;
    // Local time as stored; the text carries no offset.
    QDateTime createdAt;
    // The figures as stored; the percentage is the order's own, unlimited.
    TaxCalculation bill;
    // False for orders carried over from before tax was stored: their subtotal and tax are unknown.
    bool taxDetailsKnown = false;
    // How it was paid; none when the counter did not ask (or the stored method is unknown).
    std::optional<Payment> payment;

    bool operator==(const OrderHistoryModel&) const = default;
};

// One line of a stored order.
struct OrderItemModel {
    // None when the product row was deleted.
    std::optional<QString> productId;
    QString productNameSnapshot;
    qint64 qty = 0;
    double unitPrice = 0;
    double lineTotal = 0;

    bool operator==(const OrderItemModel&) const = default;
};

// Carried in a QVariant when the history hands an order to the counter for editing.
Q_DECLARE_METATYPE(OrderHistoryModel)
Q_DECLARE_METATYPE(OrderItemModel)
