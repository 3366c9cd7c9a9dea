#include "shared/ui/key_burst.h"

bool KeyBurst::continuesAt(quint64 timestamp) const
{
    // A clock that went back (the window system's counter wrapped) proves nothing: start afresh.
    return _keys == 0 || (timestamp >= _lastKeyAt && timestamp - _lastKeyAt <= maxGapMs);
}

void KeyBurst::append(quint64 timestamp, const QString& text)
{
    _text += text;
    ++_keys;
    _lastKeyAt = timestamp;
}

bool KeyBurst::endsAsScanAt(quint64 timestamp) const
{
    return _keys >= minLength && continuesAt(timestamp);
}

void KeyBurst::clear()
{
    _text.clear();
    _keys = 0;
    _lastKeyAt = 0;
}
