#pragma once

#include "shared/models/order_history_model.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;
class SpinnerButton;
struct HistoryState;

// What an open order shows under its header: a spinner while its lines load, else "Order Items"
// with one row per line, the summary of its totals, "Print Duplicate Bill" and "Edit Order".
class OrderItemsSection final : public QWidget {
    Q_OBJECT

public:
    explicit OrderItemsSection(QWidget* parent = nullptr);

    // Draws the open order of `state`; nothing to draw when no listed order is open.
    void render(const HistoryState& state);
    const std::optional<OrderHistoryModel>& order() const { return _order; }

signals:
    void printClicked(const OrderHistoryModel& order);
    void editClicked(const OrderHistoryModel& order, const QList<OrderItemModel>& items);

private:
    QWidget* _buildLoading();
    QWidget* _buildContent();
    void _showLines(const QList<OrderItemModel>& items);
    void _showSummary(const OrderHistoryModel& order);

    std::optional<OrderHistoryModel> _order;
    QList<OrderItemModel> _items;
    QWidget* _loading = nullptr;
    QWidget* _content = nullptr;
    QVBoxLayout* _lines = nullptr;
    QVBoxLayout* _summary = nullptr;
    SpinnerButton* _print = nullptr;
    SpinnerButton* _edit = nullptr;
};
