#pragma once

#include <QStyledItemDelegate>

#include <optional>

// Draws each product row as a tile: the product's glyph in a tinted rounded square and its name,
// the category, "₹ " and the price, the stock, the barcode, then an edit (pencil) and a delete
// (bin) button. One delegate draws every row, so long lists cost no widgets.
class ProductListTile final : public QStyledItemDelegate {
    Q_OBJECT

public:
    enum class Button { edit, remove };

    static constexpr int tileHeight = 64;
    // Space between two tiles.
    static constexpr int tileGap = 12;
    // Free space after the last tile, so the floating navigation bar never hides it.
    static constexpr int endSpace = 100;
    static constexpr int contentInset = 16;

    explicit ProductListTile(QObject* parent = nullptr);

    // Where a row's cells go inside a tile (or header) spanning `tile`.
    static QRectF contentRect(const QRectF& tile);
    // Where `button` is drawn for the row in `itemRect`, and which one lies under `position`.
    static QRectF buttonRect(const QRect& itemRect, Button button);
    static std::optional<Button> buttonAt(const QRect& itemRect, const QPoint& position);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static QRectF _tileRect(const QRect& itemRect);
};
