#include "features/history/domain/history_service.h"

#include "data/helper/sales_helper.h"
#include "shared/result/guarded_call.h"

// The history's reads and clearing can only fail in the database, whose errors carry their own
// text; guardedCall passes it on unchanged.

HistoryService::HistoryService(std::shared_ptr<SalesHelper> sales)
    : _sales(std::move(sales))
{
}

ResponseResult<QList<OrderHistoryModel>> HistoryService::getOrders()
{
    return guardedCall<QList<OrderHistoryModel>>([this] { return _sales->getOrderHistory(); });
}

ResponseResult<QList<OrderItemModel>> HistoryService::getOrderItems(const QString& orderId)
{
    return guardedCall<QList<OrderItemModel>>(
        [this, &orderId] { return _sales->getOrderItems(orderId); });
}

ResponseResult<bool> HistoryService::clearOrders()
{
    return guardedCall<bool>([this] {
        _sales->clearOrderHistory();
        return true;
    });
}
