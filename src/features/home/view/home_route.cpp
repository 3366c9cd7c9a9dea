/*
 * Packs and unpacks the route extra that opens the counter on a past order. editExtra wraps the
 * order and its lines in a two-key QVariantMap; orderToEdit accepts a value only when both entries
 * hold exactly those types, and key builds the screen key from the result.
 */
#include "features/home/view/home_route.h"

namespace HomeRoute {

namespace {
const QString orderKey = QStringLiteral("order");
const QString itemsKey = QStringLiteral("items");
} // namespace

QVariant editExtra(const OrderHistoryModel& order, const QList<OrderItemModel>& items)
{
    return QVariantMap{{orderKey, QVariant::fromValue(order)},
                       {itemsKey, QVariant::fromValue(items)}};
}

std::optional<OrderToEdit> orderToEdit(const QVariant& extra)
{
    // Anything other than a map, including an empty QVariant, opens the plain counter.
    if (extra.metaType() != QMetaType::fromType<QVariantMap>()) {
        return std::nullopt;
    }
    const QVariantMap map = extra.toMap();
    // A missing key gives an invalid QVariant, whose type then fails the check below.
    const QVariant order = map.value(orderKey);
    const QVariant items = map.value(itemsKey);
    // Exact types only: a list of variants that happen to hold lines is another shape.
    if (order.metaType() != QMetaType::fromType<OrderHistoryModel>() ||
        items.metaType() != QMetaType::fromType<QList<OrderItemModel>>()) {
        return std::nullopt;
    }
    return OrderToEdit{order.value<OrderHistoryModel>(), items.value<QList<OrderItemModel>>()};
}

QString key(const QVariant& extra)
{
    const std::optional<OrderToEdit> edit = orderToEdit(extra);
    // An order with id "42" gives "edit-42".
    return edit ? QStringLiteral("edit-") + edit->order.id : QString();
}

} // namespace HomeRoute
