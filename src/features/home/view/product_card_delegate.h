#pragma once

#include <QStyledItemDelegate>

// Draws each product of the counter's grid as a card: the name on up to two lines, "₹ " and the
// price, a plus badge, and the stock, in red and bold when it runs low. One delegate draws every
// card, so a catalogue of hundreds of products costs no widgets.
class ProductCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Space between two cards; each card is inset by half of it inside its grid cell.
    static constexpr int cardGap = 12;

    explicit ProductCardDelegate(QObject* parent = nullptr);

    // Every card takes a whole cell of the grid.
    void setCellSize(QSize size) { _cellSize = size; }

    // The card drawn in the grid cell `cell`.
    static QRectF cardRect(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QSize _cellSize;
};
