/*
 * Draws a round-capped 270-degree arc whose start angle comes from an animation that loops from 0
 * to 360 every 900 ms. centredView puts one in the primary colour at the centre of a plain view.
 */
#include "shared/ui/busy_spinner.h"

#include "shared/ui/app_colors.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

QWidget* BusySpinner::centredView(const QString& objectName, int diameter)
{
    auto* view = new QWidget;
    view->setObjectName(objectName);
    auto* layout = new QVBoxLayout(view);
    layout->addWidget(new BusySpinner(AppColors::primary, diameter), 0, Qt::AlignCenter);
    return view;
}

BusySpinner::BusySpinner(QColor color, int diameter, QWidget* parent)
    : QWidget(parent)
    , _color(color)
    , _rotation(new QVariantAnimation(this))
{
    setFixedSize(diameter, diameter);
    // Clicks pass through to whatever lies beneath, such as the button the spinner sits on.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _rotation->setStartValue(0);
    _rotation->setEndValue(360);
    _rotation->setDuration(900);
    // A loop count of -1 runs until stop(). showEvent and hideEvent start and stop it, so a hidden
    // spinner causes no repaints.
    _rotation->setLoopCount(-1);
    connect(_rotation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _angle = value.toInt();
        update();
    });
}

void BusySpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // With the default 20-pixel diameter the pen is 2.5 px wide, and the arc's rectangle is inset
    // by that much on every side.
    const qreal penWidth = width() / 8.0;
    painter.setPen(QPen(_color, penWidth, Qt::SolidLine, Qt::RoundCap));
    const QRectF arc = QRectF(rect()).adjusted(penWidth, penWidth, -penWidth, -penWidth);
    // Qt angles are in sixteenths of a degree, counter-clockwise.
    painter.drawArc(arc, -_angle * 16, 270 * 16);
}

void BusySpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    _rotation->start();
}

void BusySpinner::hideEvent(QHideEvent* event)
{
    _rotation->stop();
    QWidget::hideEvent(event);
}
