/*
 * Paints each product grid cell as a rounded card: a cached frame picture, then the stock line,
 * the price with an add badge, and the name, laid out from the bottom up. Frames are cached in
 * _frames by cell size, pixel ratio and outline state, and dropped when setCellSize changes the
 * size; sizeHint gives that one cell size for each index.
 */
#include "features/home/view/product_card_delegate.h"

#include "features/home/view/counter_text.h"
#include "features/home/view/product_grid_model.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/elided_text.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int padding = 12;
constexpr int badgeSize = 28;
constexpr int badgeGlyphSize = 18;

} // namespace

ProductCardDelegate::ProductCardDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void ProductCardDelegate::setCellSize(QSize size)
{
    if (size != _cellSize) {
        _cellSize = size;
        // Frames of the old size would never match again.
        _frames.clear();
    }
}

QPixmap ProductCardDelegate::_frame(QSize cell, qreal pixelRatio, Outline outline) const
{
    // A linear search over the few frames kept: one per pixel ratio and outline state for the
    // sizes drawn.
    for (const Frame& frame : _frames) {
        if (frame.cell == cell && frame.pixelRatio == pixelRatio && frame.outline == outline) {
            return frame.picture;
        }
    }
    // Made in device pixels and marked with the ratio, so a 160×200 cell at ratio 2 is a 320×400
    // picture drawn sharply at logical size.
    QPixmap picture(cell * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outline == Outline::plain ? AppColors::outline : AppColors::primary,
                        outline == Outline::focused ? 2 : 1));
    painter.setBrush(AppColors::surface);
    // The half-pixel inset puts a one-pixel border on pixel centres, so it is not blurred over two
    // pixels.
    painter.drawRoundedRect(cardRect(QRect(QPoint(0, 0), cell)).adjusted(0.5, 0.5, -0.5, -0.5), 16,
                            16);
    painter.end();
    _frames.push_back({cell, pixelRatio, outline, picture});
    return picture;
}

QRectF ProductCardDelegate::cardRect(const QRect& cell)
{
    // Half the gap on each side leaves neighbouring cards a full cardGap apart.
    constexpr double inset = cardGap / 2.0;
    return QRectF(cell).adjusted(inset, inset, -inset, -inset);
}

void ProductCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const auto product = index.data(ProductGridModel::ProductRole).value<ProductPtr>();
    // A row without a product paints nothing.
    if (product == nullptr) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    Outline outline = Outline::plain;
    // Focus outranks hover when both apply.
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        outline = Outline::focused;
    } else if (option.state.testFlag(QStyle::State_MouseOver)) {
        outline = Outline::hovered;
    }
    painter->drawPixmap(option.rect.topLeft(),
                        _frame(option.rect.size(), painter->device()->devicePixelRatioF(), outline));
    // The same half-pixel inset as the frame, so the content lines up with the drawn border.
    const QRectF card = cardRect(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);

    const QRectF content = card.adjusted(padding, padding, -padding, -padding);
    const QWidget* context = option.widget;

    // Bottom up: the stock line, the price line with the badge beside it, then the name on top.
    const bool lowStock = ProductGridModel::isLowStock(product->stock);
    QFont stockFont = FontPalette::body12(context).font;
    stockFont.setWeight(lowStock ? QFont::Bold : QFont::Normal);
    const double stockHeight = QFontMetricsF(stockFont).height();
    const QRectF stockBox(content.left(), content.bottom() - stockHeight, content.width(),
                          stockHeight);
    painter->setFont(stockFont);
    painter->setPen(lowStock ? AppColors::error : AppColors::greyText);
    painter->drawText(
        stockBox, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(stockFont).elidedText(ProductGridModel::stockText(product->stock),
                                            Qt::ElideRight, stockBox.width()));

    const TextStyle priceStyle = FontPalette::h16w600(context);
    // The row is at least as tall as the badge, so a small price font does not clip it.
    const double priceHeight = std::max<double>(QFontMetricsF(priceStyle.font).height(), badgeSize);
    const QRectF priceRow(content.left(), stockBox.top() - 2 - priceHeight, content.width(),
                          priceHeight);
    const QRectF badge(priceRow.right() - badgeSize, priceRow.center().y() - badgeSize / 2.0,
                       badgeSize, badgeSize);
    painter->setPen(Qt::NoPen);
    painter->setBrush(AppColors::primary);
    painter->drawRoundedRect(badge, 8, 8);
    MaterialGlyph::paint(*painter, badge, MaterialGlyph::add, AppColors::surface, badgeGlyphSize);

    // The price stops six pixels short of the badge and is elided rather than running under it.
    const QRectF priceBox = priceRow.adjusted(0, 0, -badgeSize - 6, 0);
    painter->setFont(priceStyle.font);
    painter->setPen(AppColors::primary);
    painter->drawText(
        priceBox, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(priceStyle.font)
            .elidedText(CounterText::price(product->price), Qt::ElideRight, priceBox.width()));

    QFont nameFont = FontPalette::body14(context).font;
    nameFont.setWeight(QFont::DemiBold);
    const QRectF nameBox(content.left(), content.top(), content.width(),
                         std::max(0.0, priceRow.top() - 4 - content.top()));
    // Two lines where the card is tall enough, else one: a small card never shows half a line.
    const int nameLines = std::clamp(
        static_cast<int>(nameBox.height() / QFontMetricsF(nameFont).lineSpacing()), 1, 2);
    painter->setFont(nameFont);
    painter->setPen(AppColors::darkText);
    // The clip keeps a one-line name on a short card from spilling onto the price row.
    painter->setClipRect(nameBox);
    painter->drawText(
        nameBox, Qt::AlignLeft | Qt::AlignTop,
        ElidedText::lines(product->name, nameFont, static_cast<int>(nameBox.width()), nameLines));
    painter->restore();
}

QSize ProductCardDelegate::sizeHint(const QStyleOptionViewItem& /*option*/,
                                    const QModelIndex& /*index*/) const
{
    // Every cell gets the size set by setCellSize, whatever the product.
    return _cellSize;
}
