#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <chrono>

class QVariantAnimation;

// A value per key that glides between 0 and 1, for animations that a delegate draws (one per
// tile, so only the tiles that move hold an animation).
class TileMotion final : public QObject {
    Q_OBJECT

public:
    TileMotion(std::chrono::milliseconds duration, QObject* parent = nullptr);

    // Moves the key's value towards 1 (`on`) or 0, from wherever it is; `animated` false puts it
    // there at once.
    void setTarget(const QString& key, bool on, bool animated = true);
    double value(const QString& key) const;

signals:
    void changed();

private:
    std::chrono::milliseconds _duration;
    QHash<QString, QVariantAnimation*> _moves;
};
