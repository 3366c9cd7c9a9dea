#pragma once

#include "shared/models/order_history_model.h"

#include <QListView>

#include <optional>

class OrderListModel;
class OrderTileDelegate;
class QPropertyAnimation;
class TileMotion;
class ViewportLayer;

// The stored orders as a list of tiles, 8 apart. The open order's tile shows `section` (its lines
// and actions) under its header, fading it in; the list keeps the section in place as it scrolls
// and re-measures it when told its content changed. The section lies over the viewport, not in it,
// so that its buttons are reachable by keyboard and assistive technology. Each press and release on
// a tile's header, however quick, or Enter or Space on the current tile, taps it.
class OrderListView final : public QListView {
    Q_OBJECT

public:
    // Takes ownership of `section`.
    explicit OrderListView(QWidget* section, QWidget* parent = nullptr);

    void render(const QList<OrderHistoryModel>& orders,
                const std::optional<QString>& expandedOrderId);
    // The section's content changed: its height may have too.
    void sectionChanged();

    const OrderListModel& orders() const { return *_model; }
    // The header of the tile in `row`, in viewport coordinates.
    QRect headerRect(int row) const;
    // How far the chevron of an order has turned, 0 (down) to 1 (up).
    double chevronTurn(const QString& orderId) const;

signals:
    void orderTapped(const QString& orderId);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    int _expandedRow() const;
    int _sectionHeight() const;
    void _remeasure();
    void _placeSection();
    void _fadeInSection();

    OrderListModel* _model;
    TileMotion* _chevrons;
    OrderTileDelegate* _delegate;
    QWidget* _section;
    ViewportLayer* _sectionLayer;
    QPropertyAnimation* _fade = nullptr;
    std::optional<QString> _expandedOrderId;
    bool _rendered = false;
};
