/*
 * Holds the listed orders as a flat Qt list model that the view and its delegate read row by row.
 * setOrders swaps the whole list under a model reset, rowOf finds an order's row by id, and data
 * gives each row one sentence built from its title, date, time and amount.
 */
#include "features/history/view/order_list_model.h"

#include "features/history/view/order_tile_text.h"
#include "shared/format/money.h"

#include <algorithm>

OrderListModel::OrderListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void OrderListModel::setOrders(const QList<OrderHistoryModel>& orders)
{
    // An equal list returns before the reset, so the view is neither reset nor laid out again.
    if (orders == _orders) {
        return;
    }
    beginResetModel();
    _orders = orders;
    endResetModel();
}

int OrderListModel::rowOf(const QString& orderId) const
{
    const auto found =
        std::find_if(_orders.begin(), _orders.end(),
                     [&orderId](const OrderHistoryModel& order) { return order.id == orderId; });
    return found == _orders.end() ? -1 : static_cast<int>(found - _orders.begin());
}

int OrderListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(_orders.size());
}

QVariant OrderListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= _orders.size()) {
        return {};
    }
    // Display and accessible text get the same sentence; every other role gets an empty value.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
        return {};
    }
    const OrderHistoryModel& order = _orders.at(index.row());
    return QStringLiteral("%1, Paid, %2 %3, %4")
        .arg(OrderTileText::title(order.orderNumber), OrderTileText::_formatDate(order.createdAt),
             OrderTileText::_timeLabel(order.createdAt), money::screenText(order.bill.totalAmount));
}
