#pragma once

#include <QStyledItemDelegate>

class TileMotion;

// Draws each listed order as a tile: the point-of-sale icon, "Order #n" with its "Paid" badge, the
// date, a chip with the time and "Tap to view items", the amount and a chevron that turns while
// the tile opens. The open tile is taller by the height of the section the list places under its
// header, and has a stronger border. One delegate draws every tile, so 100 orders cost no widgets.
class OrderTileDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Space between two tiles.
    static constexpr int tileGap = 8;

    // `chevrons` gives each order's chevron turn, 0 (down) to 1 (up), keyed by order id.
    OrderTileDelegate(const TileMotion& chevrons, QObject* parent = nullptr);

    // The open tile's row, or -1, and the height of the section under its header.
    void setExpanded(int row, int sectionHeight);
    // Free space under the last tile, so that the floating navigation bar never covers it.
    void setEndSpace(int endSpace) { _endSpace = endSpace; }

    static int headerHeight(const QWidget* context);
    // The tile drawn in the item rectangle `itemRect` (without the gap below it).
    QRect tileRect(const QModelIndex& index, const QRect& itemRect) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int _spaceBelow(const QModelIndex& index) const;

    const TileMotion& _chevrons;
    int _expandedRow = -1;
    int _sectionHeight = 0;
    int _endSpace = 0;
};
