/*
 * Keeps one easing animation per key, created on first use, and reads each key's value straight
 * from it; a key without an animation reads 0. Every step of any animation emits changed.
 */
#include "features/history/view/tile_motion.h"

#include <QVariantAnimation>

TileMotion::TileMotion(std::chrono::milliseconds duration, QObject* parent)
    : QObject(parent)
    , _duration(duration)
{
}

void TileMotion::setTarget(const QString& key, bool on, bool animated)
{
    const double from = value(key);
    const double to = on ? 1.0 : 0.0;
    // A target the key already holds returns early, so repeated renders neither restart the
    // animation nor signal.
    if (from == to) {
        return;
    }
    QVariantAnimation*& move = _moves[key];
    if (move == nullptr) {
        move = new QVariantAnimation(this);
        move->setEasingCurve(QEasingCurve::InOutCubic);
        connect(move, &QVariantAnimation::valueChanged, this, &TileMotion::changed);
    }
    move->stop();
    move->setStartValue(from);
    move->setEndValue(to);
    move->setDuration(animated ? static_cast<int>(_duration.count()) : 0);
    move->start();
}

double TileMotion::value(const QString& key) const
{
    const QVariantAnimation* move = _moves.value(key);
    return move == nullptr ? 0.0 : move->currentValue().toDouble();
}
