/*
 * Renders the history state and both order models as one-line text of the form "Type(field: value,
 * ...)", with lists in brackets, booleans as true or false and an absent value as null. Small text
 * overloads turn each kind of field into its piece. listText reuses the model formatters for each
 * element, and the state formatter joins all of these pieces.
 */
#include "features/history/bloc/history_state.h"

#include "shared/format/number_text.h"

#include <QStringList>

namespace {

const QString none = QStringLiteral("null");

QString text(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString text(double value) { return numbertext::shortestWithPoint(value); }
// An absent expanded order reads null, and a present one is shown bare, without quotes.
QString text(const std::optional<QString>& value) { return value.value_or(none); }

template <typename T> QString listText(const QList<T>& items)
{
    QStringList parts;
    parts.reserve(items.size());
    for (const T& item : items) {
        parts.append(toString(item));
    }
    // An empty list gives "[]", and two orders give "[OrderHistoryModel(...),
    // OrderHistoryModel(...)]".
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

QString toString(const OrderHistoryModel& order)
{
    // Each single .arg fills the lowest marker still left, so these calls must keep this order;
    // the final call fills %5 to %10 in one pass.
    return QStringLiteral("OrderHistoryModel(id: %1, orderNumber: %2, totalAmount: %3, "
                          "totalItems: %4, createdAt: %5, subtotal: %6, taxEnabled: %7, "
                          "taxPercentage: %8, taxAmount: %9, taxDetailsKnown: %10)")
        .arg(order.id)
        .arg(order.orderNumber)
        .arg(text(order.bill.totalAmount))
        .arg(order.totalItems)
        .arg(order.createdAt.toString(Qt::ISODateWithMs), text(order.bill.subtotal),
             text(order.bill.taxEnabled), text(order.bill.taxPercentage),
             text(order.bill.taxAmount), text(order.taxDetailsKnown));
}

QString toString(const OrderItemModel& item)
{
    return QStringLiteral("OrderItemModel(productId: %1, productNameSnapshot: %2, qty: %3, "
                          "unitPrice: %4, lineTotal: %5)")
        .arg(text(item.productId), item.productNameSnapshot)
        .arg(item.qty)
        .arg(text(item.unitPrice), text(item.lineTotal));
}

QString toString(const HistoryState& state)
{
    return QStringLiteral("HistoryState(status: ") + toString(state.status) +
           QStringLiteral(", itemsStatus: ") + toString(state.itemsStatus) +
           QStringLiteral(", clearOrdersStatus: ") + toString(state.clearOrdersStatus) +
           QStringLiteral(", orders: ") + listText(state.orders) +
           QStringLiteral(", orderItems: ") + listText(state.orderItems) +
           QStringLiteral(", expandedOrderId: ") + text(state.expandedOrderId) +
           QStringLiteral(", isPrinting: ") + text(state.isPrinting) + QLatin1Char(')');
}
