#pragma once

#include "shared/models/order_history_model.h"
#include "shared/result/api_fetch_status.h"

#include <QList>
#include <QString>

#include <optional>

// The order history: the listed orders, the one opened to show its lines, and the work running on
// them (a duplicate bill, a clear).
struct HistoryState {
    // The list: loading, success, empty (loaded, no orders) or failure.
    ApiFetchStatus status = ApiFetchStatus::idle;
    // The lines of the expanded order.
    ApiFetchStatus itemsStatus = ApiFetchStatus::idle;
    // The last request to clear the history.
    ApiFetchStatus clearOrdersStatus = ApiFetchStatus::idle;
    // Newest first.
    QList<OrderHistoryModel> orders;
    QList<OrderItemModel> orderItems;
    std::optional<QString> expandedOrderId;
    // A duplicate bill is being printed.
    bool isPrinting = false;

    bool operator==(const HistoryState&) const = default;
};

// "HistoryState(status: ApiFetchStatus.success, itemsStatus: ApiFetchStatus.idle, ...)".
QString toString(const HistoryState& state);

// "OrderHistoryModel(id: 1741150000000000, orderNumber: 12, totalAmount: 118.0, ...)".
QString toString(const OrderHistoryModel& order);
// "OrderItemModel(productId: p1, productNameSnapshot: Green Tea, qty: 2, ...)".
QString toString(const OrderItemModel& item);
