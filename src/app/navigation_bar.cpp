/*
 * Draws the floating navigation bar and its items. Each NavigationBarItem is a checkable button
 * that paints its glyph above an elided label, turns Enter into a click and never checks itself;
 * the bar lays the items out in equal cells and forwards each click as itemTapped with that item's
 * index. Selection is pushed in from outside through setSelectedIndex, which checks the matching
 * item and moves the highlight pill, animating the pillGeometry property while the bar is visible
 * and a previous item was selected, and placing it at once otherwise or on every resize.
 */
#include "app/navigation_bar.h"

#include "app/navigation_item_accessible.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

#include <cmath>

NavigationBarItem::NavigationBarItem(const NavigationBarEntry& entry, QWidget* parent)
    : QAbstractButton(parent)
    , _entry(entry)
{
    // Before anything below announces a change: a screen reader that listens asks for the
    // item's interface at once, and Qt keeps the first one it made.
    NavigationItemAccessible::install();
    setObjectName(entry.objectName);
    setText(entry.label);
    setAccessibleName(entry.label);
    // The label may be cut short on a narrow window; the tooltip keeps it whole.
    setToolTip(entry.label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
}

// Only the preferred size; the bar sets each item's real geometry in its resizeEvent.
QSize NavigationBarItem::sizeHint() const { return {64, 58}; }

// Left empty, a click no longer changes the checked state, so setChecked from
// NavigationBar::setSelectedIndex is the only way it changes.
void NavigationBarItem::nextCheckState()
{
    // The shell selects the item once the navigation has happened (it may be redirected).
}

void NavigationBarItem::keyPressEvent(QKeyEvent* event)
{
    // Space is the button's own key; Enter presses it too, as on the grid and the order list.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        // click() emits clicked, which the bar forwards as itemTapped; auto-repeats are skipped so
        // holding Enter navigates once.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void NavigationBarItem::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    // A selected item sits on the primary-coloured pill, so it is drawn in the surface colour.
    const QColor color = selected ? AppColors::surface : AppColors::greyText;

    const QFont labelFont = FontPalette::font(labelSize, selected ? QFont::Bold : QFont::Normal);
    const QFontMetricsF labelMetrics(labelFont, this);
    constexpr double gap = 2;
    // Glyph, gap and label are centred as one block: with a label line height of 13, content is 20
    // + 2 + 13 = 35, and in a 58-high item top = (58 - 35) / 2 = 11.5.
    const double contentHeight = glyphSize + gap + labelMetrics.height();
    const double top = (height() - contentHeight) / 2;

    _paintGlyph(painter, QRectF(0, top, width(), glyphSize), color);

    // The label box is inset 4 on each side and the text is cut with an ellipsis to that width.
    const QRectF labelBox(4, top + glyphSize + gap, width() - 8, labelMetrics.height());
    painter.setFont(labelFont);
    painter.setPen(color);
    painter.drawText(labelBox, Qt::AlignCenter,
                     labelMetrics.elidedText(text(), Qt::ElideRight, labelBox.width()));

    // Like the platform's own controls, show the focus only when it came from the keyboard.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(selected ? AppColors::surface : AppColors::primary, 2));
        painter.setBrush(Qt::NoBrush);
        // The focus ring is inset 3 across and 7 down, with corner radius 14.
        painter.drawRoundedRect(QRectF(rect()).adjusted(3, 7, -3, -7), 14, 14);
    }
}

void NavigationBarItem::_paintGlyph(QPainter& painter, const QRectF& box, const QColor& color) const
{
    const QFont glyphFont = MaterialGlyph::font(glyphSize);
    const QFontMetricsF metrics(glyphFont, this);
    const QString glyph(_entry.glyph);
    // x centres the glyph's advance in the box; y centres the font's line height in the box and
    // then adds the ascent to reach the baseline.
    const QPointF baseline(box.center().x() - metrics.horizontalAdvance(glyph) / 2,
                           box.top() + (box.height() - metrics.height()) / 2 + metrics.ascent());
    // The filled glyph is drawn when the item is selected or its entry does not ask for an outline
    // when idle.
    if (isChecked() || !_entry.outlinedWhenIdle) {
        painter.setFont(glyphFont);
        painter.setPen(color);
        painter.drawText(baseline, glyph);
        return;
    }
    QPainterPath outline;
    // The glyph becomes a path so only its outline can be stroked, 1.3 wide, with no fill.
    outline.addText(baseline, glyphFont, glyph);
    painter.strokePath(outline, QPen(color, 1.3));
}

NavigationBar::NavigationBar(const QList<NavigationBarEntry>& entries, QWidget* parent)
    : QWidget(parent)
    , _slide(new QPropertyAnimation(this, "pillGeometry", this))
{
    setObjectName(QStringLiteral("navigationBar"));
    _slide->setDuration(static_cast<int>(slideDuration.count()));
    // An elastic ease-out with amplitude 1 and period 0.4 overshoots the target cell and swings
    // back before settling.
    QEasingCurve elasticOut(QEasingCurve::OutElastic);
    elasticOut.setAmplitude(1.0);
    elasticOut.setPeriod(0.4);
    _slide->setEasingCurve(elasticOut);

    for (int index = 0; index < entries.size(); ++index) {
        auto* item = new NavigationBarItem(entries.at(index), this);
        // The index is captured by value, so each item reports its own position in entries.
        connect(item, &QAbstractButton::clicked, this, [this, index] { emit itemTapped(index); });
        _items.append(item);
    }
}

void NavigationBar::setSelectedIndex(int index)
{
    // Selecting the selected item again does nothing, so a running slide is not restarted.
    if (index == _selectedIndex) {
        return;
    }
    // Read before _selectedIndex changes: on the first selection (-1) or while the bar is hidden
    // the pill is placed at once.
    const bool slide = _selectedIndex >= 0 && isVisible();
    _selectedIndex = index;
    for (int i = 0; i < count(); ++i) {
        _items.at(i)->setChecked(i == index);
    }
    // Stopping first means the start value is wherever the pill is now, even halfway through a
    // previous slide.
    _slide->stop();
    if (!slide) {
        _setPillGeometry(pillGeometryFor(index));
        return;
    }
    _slide->setStartValue(_pill);
    _slide->setEndValue(pillGeometryFor(index));
    _slide->start();
}

QRectF NavigationBar::pillGeometryFor(int index) const
{
    const double cell = _cellWidth();
    // With width 600 and 6 items the cell is 100; index 2 gives x 204, y 6, width 92 and height
    // height() - 12.
    return {index * cell + pillInsetAcross, static_cast<double>(pillInsetDown),
            cell - 2 * pillInsetAcross, static_cast<double>(height() - 2 * pillInsetDown)};
}

double NavigationBar::_cellWidth() const
{
    // With no items the width is 0 rather than a division by zero.
    return count() > 0 ? static_cast<double>(width()) / count() : 0.0;
}

void NavigationBar::_setPillGeometry(const QRectF& geometry)
{
    _pill = geometry;
    update();
}

void NavigationBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const double cell = _cellWidth();
    for (int i = 0; i < count(); ++i) {
        // Both edges are rounded from the exact multiples, so neighbouring items share an edge and
        // no gap or overlap builds up; with width 601 and 6 items, item 2 spans 200 to 301.
        const int left = static_cast<int>(std::lround(i * cell));
        const int right = static_cast<int>(std::lround((i + 1) * cell));
        _items.at(i)->setGeometry(left, 0, right - left, height());
    }
    if (_selectedIndex >= 0) {
        // Cell widths have changed, so any slide toward the old geometry is dropped and the pill
        // snaps to the new cell.
        _slide->stop();
        _setPillGeometry(pillGeometryFor(_selectedIndex));
    }
}

void NavigationBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColors::outline, 1));
    painter.setBrush(AppColors::surface);
    // Inset by half a pixel so the 1-wide outline falls inside the widget on whole pixels.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    if (_selectedIndex >= 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::primary);
        // The pill is painted on the bar itself, beneath the child items, which paint over it.
        painter.drawRoundedRect(_pill, 16, 16);
    }
}
