/*
 * Implements HistoryRepository over a shared SalesHelper, running each call inside guardedCall so
 * that a database failure comes back as the result's error rather than a throw.
 */
#pragma once

#include "features/history/domain/history_repository.h"

#include <memory>

class SalesHelper;

class HistoryService final : public HistoryRepository {
public:
    explicit HistoryService(std::shared_ptr<SalesHelper> sales);

    ResponseResult<QList<OrderHistoryModel>> getOrders() override;
    ResponseResult<QList<OrderItemModel>> getOrderItems(const QString& orderId) override;
    ResponseResult<bool> clearOrders() override;

private:
    std::shared_ptr<SalesHelper> _sales;
};
