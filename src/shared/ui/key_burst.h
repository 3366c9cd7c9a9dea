#pragma once

#include <QString>

#include <QtGlobal>

// Printable keys typed faster than a person types: each within maxGapMs of the one before.
// A barcode scanner types its code that way and ends it with Enter or Tab; a person never does.
// Times are the keys' own timestamps in milliseconds.
class KeyBurst {
public:
    static constexpr quint64 maxGapMs = 40;
    static constexpr int minLength = 4;

    bool isEmpty() const { return _text.isEmpty(); }
    const QString& text() const { return _text; }

    // Whether a key at `timestamp` belongs to this burst; any key starts an empty one.
    bool continuesAt(quint64 timestamp) const;
    void append(quint64 timestamp, const QString& text);
    // Whether Enter or Tab at `timestamp` ends this burst as a scan.
    bool endsAsScanAt(quint64 timestamp) const;
    void clear();

private:
    QString _text;
    int _keys = 0;
    quint64 _lastKeyAt = 0;
};
