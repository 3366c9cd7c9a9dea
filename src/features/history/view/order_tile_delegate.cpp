/*
 * Paints each order tile with QPainter, using fixed metrics and the font palette, and tells the
 * list how tall each row is. sizeHint adds the header height, the open row's section height given
 * through setExpanded, and the space below the tile. paint draws the border first, then the icon,
 * the amount and the chevron on the right. The title, badge, date and time chip go in a middle
 * column between them. The chevron's angle is read from the shared TileMotion on every paint; the
 * section itself is a widget that the list places over the open tile.
 */
#include "features/history/view/order_tile_delegate.h"

#include "features/history/view/history_glyphs.h"
#include "features/history/view/order_list_model.h"
#include "features/history/view/order_tile_text.h"
#include "features/history/view/tile_motion.h"
#include "shared/format/money.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int padding = 16;
constexpr int iconBox = 48;
constexpr int columnGap = 14;
constexpr int rowGap = 6;
constexpr int chipHeight = 26;
constexpr int chevronSize = 24;

QFont badgeFont(const QWidget* context)
{
    QFont font = FontPalette::label12(context).font;
    font.setWeight(QFont::Bold);
    return font;
}

QFont chipTimeFont(const QWidget* context)
{
    QFont font = FontPalette::label12(context).font;
    font.setWeight(QFont::DemiBold);
    return font;
}

// The title row is as tall as the larger of the title font's line and the badge pill (the badge
// font's height plus 4), rounded up.
int titleRowHeight(const QWidget* context)
{
    return static_cast<int>(
        std::ceil(std::max(QFontMetricsF(FontPalette::h16w600(context).font).height(),
                           QFontMetricsF(badgeFont(context)).height() + 4)));
}

int dateRowHeight(const QWidget* context)
{
    return static_cast<int>(std::ceil(QFontMetricsF(FontPalette::body12(context).font).height()));
}

// Draws `text` from `left` in the vertical middle of `row`, elided to `maxWidth`; gives where it
// ends.
double drawText(QPainter& painter, const QString& text, const TextStyle& style, double left,
                const QRectF& row, double maxWidth)
{
    const QFontMetricsF metrics(style.font);
    // Negative room is clamped to 0 before eliding.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, std::max(0.0, maxWidth));
    const double width = metrics.horizontalAdvance(shown);
    painter.setFont(style.font);
    painter.setPen(style.color);
    // The box is the measured width plus one pixel of slack, so the last glyph is not clipped.
    painter.drawText(QRectF(left, row.top(), width + 1, row.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, shown);
    // The end comes from the elided text, so whatever follows is placed right after what was
    // actually drawn.
    return left + width;
}

void paintChevron(QPainter& painter, const QPointF& centre, double turn)
{
    painter.save();
    painter.translate(centre);
    // A turn of 0 draws the glyph unrotated, pointing down; 1 rotates it 180 degrees to point up,
    // and 0.5 leaves it sideways.
    painter.rotate(180.0 * turn);
    const QRectF box(-chevronSize / 2.0, -chevronSize / 2.0, chevronSize, chevronSize);
    MaterialGlyph::paint(painter, box, HistoryGlyph::expandMore, AppColors::greyText, chevronSize);
    painter.restore();
}

} // namespace

OrderTileDelegate::OrderTileDelegate(const TileMotion& chevrons, QObject* parent)
    : QStyledItemDelegate(parent)
    , _chevrons(chevrons)
{
}

void OrderTileDelegate::setExpanded(int row, int sectionHeight)
{
    _expandedRow = row;
    _sectionHeight = sectionHeight;
}

int OrderTileDelegate::headerHeight(const QWidget* context)
{
    // For example, a title row of 22 and a date row of 17 give 16 + 22 + 6 + 17 + 6 + 26 + 16 =
    // 109 px.
    return padding + titleRowHeight(context) + rowGap + dateRowHeight(context) + rowGap +
           chipHeight + padding;
}

int OrderTileDelegate::_spaceBelow(const QModelIndex& index) const
{
    const bool last = index.row() == index.model()->rowCount() - 1;
    // Only the last row takes the end space, and never less than the 8 px gap: an end space of 92
    // leaves 92 px under the last tile and 8 px under each of the others.
    return last ? std::max(tileGap, _endSpace) : tileGap;
}

QRect OrderTileDelegate::tileRect(const QModelIndex& index, const QRect& itemRect) const
{
    // The item rectangle includes the space below the tile; the tile is the item without it.
    return itemRect.adjusted(0, 0, 0, -_spaceBelow(index));
}

QSize OrderTileDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    // Only the open row grows, by the section height; when the open row is -1, no row matches.
    const int section = index.row() == _expandedRow ? _sectionHeight : 0;
    return QSize(option.rect.width(), headerHeight(option.widget) + section + _spaceBelow(index));
}

void OrderTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    // Orders are read straight from OrderListModel; under any other model the delegate draws
    // nothing.
    const auto* model = qobject_cast<const OrderListModel*>(index.model());
    if (model == nullptr) {
        return;
    }
    const OrderHistoryModel& order = model->orderAt(index.row());
    const QWidget* context = option.widget;
    const bool expanded = index.row() == _expandedRow;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // A stroke is centred on its path, so the rectangle shrinks by half the border width to keep
    // the stroke inside the item: 2 px for the open tile, 1 px otherwise.
    const double borderWidth = expanded ? 2.0 : 1.0;
    const QRectF tile =
        QRectF(tileRect(index, option.rect))
            .adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    painter->setPen(QPen(expanded ? AppColors::primary : AppColors::outline, borderWidth));
    painter->setBrush(AppColors::surface);
    painter->drawRoundedRect(tile, 16, 16);

    // The header keeps its fixed height even in the open tile; the rest of that tile is left for
    // the section.
    const QRectF header(tile.left(), tile.top(), tile.width(), headerHeight(context));
    const QRectF content = header.adjusted(padding, padding, -padding, -padding);

    // The icon.
    const QRectF icon(content.left(), content.top(), iconBox, iconBox);
    painter->setPen(Qt::NoPen);
    painter->setBrush(AppColors::withAlpha(AppColors::primary, 24));
    painter->drawRoundedRect(icon, 12, 12);
    MaterialGlyph::paint(*painter, icon, HistoryGlyph::pointOfSale, AppColors::primary, 26);

    // The amount with the chevron below it, at the right.
    const TextStyle amountStyle{FontPalette::h18w600(context).font, AppColors::primary};
    const QString amount = money::screenText(order.bill.totalAmount);
    const double amountWidth = QFontMetricsF(amountStyle.font).horizontalAdvance(amount);
    const double amountHeight = QFontMetricsF(amountStyle.font).height();
    painter->setFont(amountStyle.font);
    painter->setPen(amountStyle.color);
    // The box is the amount's width plus 1, right-aligned, and ends at the content's right edge.
    painter->drawText(
        QRectF(content.right() - amountWidth - 1, content.top(), amountWidth + 1, amountHeight),
        Qt::AlignRight | Qt::AlignVCenter, amount);
    // The chevron is centred under the right edge, 8 px below the amount, and its turn is looked
    // up by order id on each paint.
    paintChevron(*painter,
                 QPointF(content.right() - chevronSize / 2.0,
                         content.top() + amountHeight + 8 + chevronSize / 2.0),
                 _chevrons.value(order.id));

    // The middle column: title and badge, date, time chip.
    const double left = icon.right() + columnGap;
    // The middle column runs from 14 px past the icon to 14 px before the amount, so a wider
    // amount narrows the title, the date and the chip.
    const double right = content.right() - amountWidth - columnGap;
    const double width = right - left;

    const QRectF titleRow(left, content.top(), width, titleRowHeight(context));
    // The title gets 60 px less than the column, which leaves room after it for the 8 px gap and
    // the Paid badge.
    const double titleEnd = drawText(*painter, OrderTileText::title(order.orderNumber),
                                     FontPalette::h16w600(context), left, titleRow, width - 60);
    const QFont badge = badgeFont(context);
    const QString paid = QStringLiteral("Paid");
    const QFontMetricsF badgeMetrics(badge);
    // The badge is a pill that starts 8 px after the title's end, centred on the title row, 16 px
    // wider and 4 px taller than its text.
    const QRectF badgeBox(titleEnd + 8, titleRow.center().y() - (badgeMetrics.height() + 4) / 2,
                          badgeMetrics.horizontalAdvance(paid) + 16, badgeMetrics.height() + 4);
    painter->setPen(Qt::NoPen);
    painter->setBrush(AppColors::withAlpha(AppColors::success, 30));
    painter->drawRoundedRect(badgeBox, badgeBox.height() / 2, badgeBox.height() / 2);
    painter->setFont(badge);
    painter->setPen(AppColors::success);
    painter->drawText(badgeBox, Qt::AlignCenter, paid);

    const QRectF dateRow(left, titleRow.bottom() + rowGap, width, dateRowHeight(context));
    const QRectF calendar(left, dateRow.center().y() - 8, 16, 16);
    MaterialGlyph::paint(*painter, calendar, HistoryGlyph::calendar, AppColors::greyText, 15);
    // The date starts 6 px after the 16 px calendar icon, so its room is the column less those 22
    // px.
    drawText(*painter, OrderTileText::_formatDate(order.createdAt), FontPalette::body12(context),
             calendar.right() + 6, dateRow, width - 22);

    const TextStyle timeStyle{chipTimeFont(context), AppColors::darkText};
    const TextStyle hintStyle = FontPalette::label12(context);
    const QString time = OrderTileText::_timeLabel(order.createdAt);
    const QString hint = QStringLiteral("Tap to view items");
    const double chipWidth =
        std::min(width, 10 + 15 + 6 + QFontMetricsF(timeStyle.font).horizontalAdvance(time) + 10 +
                            QFontMetricsF(hintStyle.font).horizontalAdvance(hint) + 12);
    const QRectF chip(left, dateRow.bottom() + rowGap, chipWidth, chipHeight);
    painter->setPen(QPen(AppColors::outline, 1));
    painter->setBrush(AppColors::pageBackground);
    painter->drawRoundedRect(chip, chipHeight / 2.0, chipHeight / 2.0);
    const QRectF clock(chip.left() + 10, chip.center().y() - 7.5, 15, 15);
    MaterialGlyph::paint(*painter, clock, HistoryGlyph::clock, AppColors::primary, 14);
    // The time may use all of the chip after the clock less 12 px. The hint gets what is left
    // after a 10 px gap, so in a capped chip the hint is shortened before the time.
    const double timeEnd = drawText(*painter, time, timeStyle, clock.right() + 6, chip,
                                    chip.right() - clock.right() - 12);
    drawText(*painter, hint, hintStyle, timeEnd + 10, chip, chip.right() - timeEnd - 22);

    painter->restore();
}
