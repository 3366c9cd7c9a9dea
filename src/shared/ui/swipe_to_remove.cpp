/*
 * Hosts a surface widget placed by hand over a red backing. A left-button drag slides the surface
 * towards the start side by _offset, revealing a rounded error-coloured rectangle with a bin glyph
 * at the end side. A release past threshold × width emits removeRequested; a shorter pull springs
 * back through the animation. _setOffset is the one path that moves the surface and repaints, for
 * drags, animation and resizes alike.
 */
#include "shared/ui/swipe_to_remove.h"

#include "shared/ui/material_glyph.h"
#include "shared/ui/app_colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace {
constexpr int binSize = 24;
constexpr int binInset = 20;
} // namespace

SwipeToRemove::SwipeToRemove(QWidget* surface, Style style, QWidget* parent)
    : QWidget(parent)
    , _surface(surface)
    , _style(style)
    , _springBack(new QVariantAnimation(this))
{
    // Reparented with no layout; _setOffset gives it its geometry.
    _surface->setParent(this);
    // Fixed vertical policy, so the height follows the surface's size hint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _springBack->setDuration(200);
    _springBack->setEasingCurve(QEasingCurve::OutCubic);
    // Animation values move the surface through the same path as a drag.
    connect(_springBack, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { _setOffset(value.toDouble()); });
}

QSize SwipeToRemove::sizeHint() const { return _surface->sizeHint(); }

QSize SwipeToRemove::minimumSizeHint() const { return _surface->minimumSizeHint(); }

bool SwipeToRemove::event(QEvent* event)
{
    // The surface is placed by hand, not by a layout: when its size hint changes (a name now
    // takes two lines), pass the news on to the layout that places this widget.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
    }
    return QWidget::event(event);
}

// In left-to-right the start side is the left, and a positive offset moves the surface left (x =
// −offset). In right-to-left both flip.
double SwipeToRemove::_towardsStart() const { return isRightToLeft() ? -1.0 : 1.0; }

void SwipeToRemove::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A running spring-back is stopped, so the drag continues from where the surface is now.
    _springBack->stop();
    // The press point is shifted by the current offset so the surface does not jump. For example,
    // at offset 30 a left-to-right press at x 200 stores 230, and a move to 200 gives pulled 30.
    _pressX = event->position().x() + _offset * _towardsStart();
}

void SwipeToRemove::mouseMoveEvent(QMouseEvent* event)
{
    if (!_pressX) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Only a pull towards the start side moves the surface.
    const double pulled = (*_pressX - event->position().x()) * _towardsStart();
    // A pull towards the end side goes negative and clamps to 0; a pull beyond the width clamps to
    // the width.
    _setOffset(std::clamp(pulled, 0.0, double(width())));
}

void SwipeToRemove::mouseReleaseEvent(QMouseEvent* event)
{
    // Without a recorded left press, the release is passed on.
    if (!_pressX || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    _pressX.reset();
    if (_offset < width() * threshold) {
        _springBackToRest();
        return;
    }
    if (_style.springBackAfterRemoval) {
        _springBackToRest();
    } else {
        // Whatever the removal puts here (the next line, or nothing) starts in place.
        _setOffset(0);
    }
    // Emitted after the offset has been reset or its spring-back started, so receivers act on a
    // surface heading to rest.
    emit removeRequested();
}

void SwipeToRemove::_springBackToRest()
{
    _springBack->setStartValue(_offset);
    _springBack->setEndValue(0.0);
    _springBack->start();
}

void SwipeToRemove::paintEvent(QPaintEvent* /*event*/)
{
    // At rest the surface covers the whole widget, so there is nothing behind it to paint.
    if (_offset <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::error);
    painter.drawRoundedRect(QRectF(rect()), _style.cornerRadius, _style.cornerRadius);
    // The bin sits binInset from the end edge. For example, at width 360 in left-to-right it is at
    // 360 − 20 − 24 = 316.
    const double binLeft = isRightToLeft() ? binInset : width() - binInset - binSize;
    MaterialGlyph::paint(painter, QRectF(binLeft, 0, binSize, height()),
                         _style.binGlyph, AppColors::surface, binSize);
}

void SwipeToRemove::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Reapplied so the surface takes the new width and height at its current offset.
    _setOffset(_offset);
}

void SwipeToRemove::_setOffset(double offset)
{
    _offset = offset;
    // The cast truncates towards zero, so fractional offsets from the animation land on whole
    // pixels.
    _surface->setGeometry(static_cast<int>(-offset * _towardsStart()), 0, width(), height());
    update();
}
