/*
 * Paints a checkable button as a rounded track with a round thumb, placing the thumb at the right
 * when checked and at the left when not, and marking focus with an outline.
 */
#include "features/settings/view/toggle_switch.h"

#include "shared/ui/app_colors.h"

#include <QPainter>

namespace {
constexpr int trackWidth = 46;
constexpr int trackHeight = 26;
constexpr int thumbMargin = 4;
} // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const { return {trackWidth + 4, trackHeight + 4}; }

void ToggleSwitch::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The track starts 2 px in and is centred vertically. The 4 px extra in sizeHint leaves room
    // for the 2 px focus pen. Example: a height of 30 puts the top at (30 − 26) / 2 = 2.
    const QRectF track(QPointF(2, (height() - trackHeight) / 2.0), QSizeF(trackWidth, trackHeight));
    const bool on = isChecked();
    QColor trackColor = on ? AppColors::primary : AppColors::divider;
    if (!isEnabled()) {
        // When disabled, the track is drawn at alpha 110 out of 255, so it appears faded.
        trackColor.setAlpha(110);
    }
    painter.setPen(hasFocus() ? QPen(AppColors::secondary, 2) : QPen(Qt::NoPen));
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, trackHeight / 2.0, trackHeight / 2.0);

    const double thumbSize = trackHeight - 2 * thumbMargin;
    // Example: the thumb is 26 − 8 = 18 px. When checked, its left edge is 48 − 4 − 18 = 26; when
    // not, it is 2 + 4 = 6.
    const double thumbLeft =
        on ? track.right() - thumbMargin - thumbSize : track.left() + thumbMargin;
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? AppColors::surface : AppColors::greyText);
    painter.drawEllipse(QRectF(thumbLeft, track.top() + thumbMargin, thumbSize, thumbSize));
}
