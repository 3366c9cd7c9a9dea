#pragma once

#include "shared/models/order_history_model.h"

#include <QAbstractListModel>
#include <QList>

// The listed orders, one row each, newest first. Rows give their whole text for screen readers.
class OrderListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit OrderListModel(QObject* parent = nullptr);

    // Shows `orders`; the same list again changes nothing.
    void setOrders(const QList<OrderHistoryModel>& orders);
    const OrderHistoryModel& orderAt(int row) const { return _orders.at(row); }
    // The row of the order with `orderId`, or -1.
    int rowOf(const QString& orderId) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<OrderHistoryModel> _orders;
};
