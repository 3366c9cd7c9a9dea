#pragma once

#include "shared/models/order_history_model.h"

#include <QString>

#include <variant>

namespace HistoryEvent {

struct Started {};
struct Refreshed {};
// Opens the order, or closes it when it is the open one.
struct OrderExpanded {
    QString orderId;
};
struct ClearOrders {};
struct ReprintRequested {
    OrderHistoryModel order;
};

using Any = std::variant<Started, Refreshed, OrderExpanded, ClearOrders, ReprintRequested>;

// "HistoryEvent.orderExpanded(orderId: 42)" and so on.
// Declared here so that argument-dependent lookup finds it for the event variant.
QString toString(const Any& event);

} // namespace HistoryEvent
