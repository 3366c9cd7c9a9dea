#pragma once

#include "features/home/view/home_page.h"

#include <QVariant>

#include <optional>

// The value handed to "/home" to open the counter on a past order: a QVariantMap whose "order"
// is an OrderHistoryModel and whose "items" a QList<OrderItemModel>.
namespace HomeRoute {

QVariant editExtra(const OrderHistoryModel& order, const QList<OrderItemModel>& items);

// The order to edit when `extra` has exactly that shape; anything else opens the plain counter.
std::optional<OrderToEdit> orderToEdit(const QVariant& extra);

// "edit-" and the order's id for an edit, so that another order gets a fresh counter screen;
// empty for the plain counter.
QString key(const QVariant& extra);

} // namespace HomeRoute
