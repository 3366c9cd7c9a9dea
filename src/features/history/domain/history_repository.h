#pragma once

#include "shared/models/order_history_model.h"
#include "shared/result/response_result.h"

#include <QList>

// The stored orders as the order history uses them. Never throws: every outcome is a result
// whose error is the failure's own text.
class HistoryRepository {
public:
    virtual ~HistoryRepository() = default;

    // The newest 100 orders, newest first.
    virtual ResponseResult<QList<OrderHistoryModel>> getOrders() = 0;
    // The lines of one order in the order they were stored.
    virtual ResponseResult<QList<OrderItemModel>> getOrderItems(const QString& orderId) = 0;
    // Deletes every stored sale; true once done. All or nothing.
    virtual ResponseResult<bool> clearOrders() = 0;
};
