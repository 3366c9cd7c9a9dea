#pragma once

#include "shared/models/order_history_model.h"

#include <QWidget>

class AppNavigator;
class HistoryBloc;
class HistoryHeaderCard;
class OrderItemsSection;
class OrderListView;
class QStackedWidget;
struct HistoryState;

// The order history ("/history"): the header card with the count and "Clear All", then the
// newest stored orders as tiles, one of which can be opened to show its lines, print a duplicate
// bill or take the order to the counter for editing. It draws the application-wide HistoryBloc's
// state and reloads the list on every visit.
class HistoryPage final : public QWidget {
    Q_OBJECT

public:
    HistoryPage(HistoryBloc& bloc, AppNavigator& navigator, QWidget* parent = nullptr);

private:
    QWidget* _buildBody();
    void _render(const HistoryState& state);
    void _confirmClear();
    void _editOrder(const OrderHistoryModel& order, const QList<OrderItemModel>& items);

    HistoryBloc& _bloc;
    AppNavigator& _navigator;

    HistoryHeaderCard* _header;
    OrderItemsSection* _section;
    OrderListView* _list;
    QStackedWidget* _body = nullptr;
    QWidget* _loading = nullptr;
    QWidget* _empty = nullptr;
    QWidget* _orders = nullptr;
};
