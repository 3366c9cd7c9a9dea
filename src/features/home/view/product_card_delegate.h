#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

#include <vector>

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
    void setCellSize(QSize size);

    // The card drawn in the grid cell `cell`.
    static QRectF cardRect(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    enum class Outline { plain, hovered, focused };
    // A card's surface and outline in a cell of one size, drawn once: the antialiased rounded
    // outline is the dearest part of a card, and each keystroke in the search repaints the grid.
    struct Frame {
        QSize cell;
        qreal pixelRatio = 1;
        Outline outline = Outline::plain;
        QPixmap picture;
    };

    QPixmap _frame(QSize cell, qreal pixelRatio, Outline outline) const;

    QSize _cellSize;
    // A few entries at most: the outlines of the cell size in use.
    mutable std::vector<Frame> _frames;
};
