/*
 * Paints each product row as a rounded tile and reports where its two buttons sit. Every rectangle
 * comes from the item rect: _tileRect cuts it to tileHeight, contentRect insets it, and
 * ProductTableLayout splits the content into columns. paint and buttonAt both go through
 * buttonRect, so a click hit-tests exactly the boxes that were drawn. The item rect is taller than
 * the tile because sizeHint adds a gap or end space, and that strip is left unpainted.
 */
#include "features/products/view/product_list_tile.h"

#include "features/products/view/product_list_model.h"
#include "features/products/view/product_table_layout.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"

#include <QPainter>

namespace {

constexpr int glyphBoxSize = 40;
constexpr int glyphSize = 22;
constexpr int buttonSize = 36;
constexpr int buttonGlyphSize = 20;
constexpr int buttonSpacing = 8;
// Space kept free at the right of each text cell so neighbouring texts never touch.
constexpr int cellGap = 8;

// Text is elided to the cell width minus cellGap, left-aligned and centred vertically.
void drawCellText(QPainter& painter, const QRectF& cell, const QString& text)
{
    const QRectF box = cell.adjusted(0, 0, -cellGap, 0);
    const QString shown =
        painter.fontMetrics().elidedText(text, Qt::ElideRight, static_cast<int>(box.width()));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

} // namespace

ProductListTile::ProductListTile(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QRectF ProductListTile::contentRect(const QRectF& tile)
{
    return tile.adjusted(contentInset, 0, -contentInset, 0);
}

QRectF ProductListTile::_tileRect(const QRect& itemRect)
{
    // The tile is always tileHeight tall whatever the item height, and the half-pixel inset keeps
    // the outline inside the item rect.
    return QRectF(itemRect.left(), itemRect.top(), itemRect.width(), tileHeight)
        .adjusted(0.5, 0.5, -0.5, -0.5);
}

QRectF ProductListTile::buttonRect(const QRect& itemRect, Button button)
{
    const QRectF content = contentRect(_tileRect(itemRect));
    const QRectF cell =
        ProductTableLayout::fromWidth(content.width()).cell(ProductTableLayout::buttons, content);
    // Buttons are centred vertically. Remove sits flush with the right edge of the buttons cell,
    // and edit sits 8 pixels to its left: with the cell's right edge at 500, remove spans 464–500
    // and edit spans 420–456.
    const double top = cell.center().y() - buttonSize / 2.0;
    const double removeLeft = cell.right() - buttonSize;
    const double left =
        button == Button::remove ? removeLeft : removeLeft - buttonSpacing - buttonSize;
    return {left, top, buttonSize, buttonSize};
}

std::optional<ProductListTile::Button> ProductListTile::buttonAt(const QRect& itemRect,
                                                                 const QPoint& position)
{
    // The two boxes never overlap, so the order of the checks does not change the answer.
    for (const Button button : {Button::edit, Button::remove}) {
        if (buttonRect(itemRect, button).contains(position)) {
            return button;
        }
    }
    return std::nullopt;
}

void ProductListTile::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    const auto product = index.data(ProductListModel::ProductRole).value<ProductPtr>();
    // A row without a product draws nothing at all.
    if (product == nullptr) {
        return;
    }
    // Saved and restored so that the pen, brush and font set here do not carry over to the next
    // row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const QRectF tile = _tileRect(option.rect);
    const bool focused = option.state.testFlag(QStyle::State_HasFocus);
    // The focused row gets a 2-pixel outline in the primary colour; other rows get a 1-pixel
    // outline.
    painter->setPen(QPen(focused ? AppColors::primary : AppColors::outline, focused ? 2 : 1));
    painter->setBrush(AppColors::surface);
    painter->drawRoundedRect(tile, 12, 12);

    const QRectF content = contentRect(tile);
    const ProductTableLayout layout = ProductTableLayout::fromWidth(content.width());

    const QRectF productCell = layout.cell(ProductTableLayout::product, content);
    const QRectF glyphBox(productCell.left(), productCell.center().y() - glyphBoxSize / 2.0,
                          glyphBoxSize, glyphBoxSize);
    painter->setPen(Qt::NoPen);
    // Alpha 26 out of 255 gives a faint tint of the primary colour behind the glyph.
    painter->setBrush(AppColors::withAlpha(AppColors::primary, 26));
    painter->drawRoundedRect(glyphBox, 10, 10);
    MaterialGlyph::paint(*painter, glyphBox,
                         static_cast<char32_t>(index.data(ProductListModel::GlyphRole).toInt()),
                         AppColors::primary, glyphSize);

    const TextStyle text = FontPalette::body14(option.widget);
    painter->setFont(text.font);
    painter->setPen(text.color);
    // The name starts 12 pixels past the glyph box inside the product cell.
    drawCellText(*painter, productCell.adjusted(glyphBoxSize + 12, 0, 0, 0), product->name);
    drawCellText(*painter, layout.cell(ProductTableLayout::category, content), product->category);
    drawCellText(*painter, layout.cell(ProductTableLayout::price, content),
                 ProductListModel::priceText(product->price));
    drawCellText(*painter, layout.cell(ProductTableLayout::stock, content),
                 QString::number(product->stock));
    drawCellText(*painter, layout.cell(ProductTableLayout::barcode, content), product->barcode);

    const struct {
        Button button;
        char32_t glyph;
        QColor color;
    } buttons[] = {{Button::edit, MaterialGlyph::pencil, AppColors::primary},
                   {Button::remove, MaterialGlyph::bin, AppColors::error}};
    for (const auto& button : buttons) {
        const QRectF box = buttonRect(option.rect, button.button);
        painter->setPen(Qt::NoPen);
        painter->setBrush(AppColors::withAlpha(button.color, 26));
        painter->drawRoundedRect(box, 10, 10);
        MaterialGlyph::paint(*painter, box, button.glyph, button.color, buttonGlyphSize);
    }
    painter->restore();
}

QSize ProductListTile::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The last row reserves endSpace instead of tileGap: ordinary rows are 64 + 12 = 76 pixels
    // tall and the last is 64 + 100 = 164.
    const bool last = index.row() == index.model()->rowCount(index.parent()) - 1;
    return {option.rect.width(), tileHeight + (last ? endSpace : tileGap)};
}
