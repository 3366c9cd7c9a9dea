/*
 * Holds back keys aimed at widgets in scope until their timing shows whether a scanner or a person
 * typed them. eventFilter passes key presses and releases to _onKeyPress and _onKeyRelease, which
 * time printable presses into _burst and keep clones of them in _held. A key that comes late, a
 * key that is not printable, or the quiet-spell timer calls _release, which replays the clones. An
 * Enter or Tab that closes a long, fast burst instead drops the clones and emits scanned.
 */
#include "shared/ui/barcode_scan_listener.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool isPrintable(const QKeyEvent* key)
{
    // Ctrl, Alt or Meta make a key a shortcut, so such a press passes on even when its text is one
    // printable character.
    constexpr auto commandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return key->text().size() == 1 && key->text().at(0).isPrint() &&
           (key->modifiers() & commandModifiers) == 0;
}

// Scanners press Shift for capitals; such keys neither end a burst nor belong to it.
bool isModifierOnly(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

bool endsACode(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab;
}

} // namespace

BarcodeScanListener::BarcodeScanListener(Scope scope, QObject* parent)
    : QObject(parent)
    , _scope(std::move(scope))
{
    _quietSpell.setSingleShot(true);
    _quietSpell.setInterval(quietSpellMs);
    connect(&_quietSpell, &QTimer::timeout, this, &BarcodeScanListener::_release);
    QCoreApplication::instance()->installEventFilter(this);
}

BarcodeScanListener::~BarcodeScanListener()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool BarcodeScanListener::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Replayed keys pass through this filter again, so while _release sends them they must go
    // straight through or they would be held a second time.
    if (_replaying || (type != QEvent::KeyPress && type != QEvent::KeyRelease)) {
        return false;
    }
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (receiver == nullptr || !_scope(receiver)) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    return type == QEvent::KeyPress ? _onKeyPress(receiver, key) : _onKeyRelease(receiver, key);
}

bool BarcodeScanListener::_onKeyPress(QWidget* receiver, QKeyEvent* key)
{
    // Any press that comes between a scan's ending key and its release means that release is no
    // longer swallowed.
    _endingKey.reset();
    if (isModifierOnly(key)) {
        return false;
    }
    // A key without a time (made up by a program, not typed) cannot be timed: it is typing.
    if (key->timestamp() == 0) {
        _release();
        return false;
    }
    if (isPrintable(key)) {
        // A gap longer than KeyBurst::maxGapMs hands the earlier keys on as typing, and this key
        // starts a new burst. For example, keys at 100 and 130 ms belong together, but a third key
        // at 200 ms releases the first two.
        if (!_burst.continuesAt(key->timestamp())) {
            _release();
        }
        _burst.append(key->timestamp(), key->text());
        _hold(receiver, key);
        // The timer restarts with each held key, so held keys go on 60 ms after the last one
        // unless more keys come.
        _quietSpell.start();
        return true;
    }
    // Four keys 10 ms apart followed by Enter 10 ms later make a scan. With only three keys, or
    // with Enter 50 ms late, the keys are replayed and the Enter passes on.
    if (endsACode(key) && _burst.endsAsScanAt(key->timestamp())) {
        const QString code = _burst.text();
        _quietSpell.stop();
        _burst.clear();
        _held.clear();
        _endingKey = key->key();
        emit scanned(code);
        return true;
    }
    // The held keys are sent before this key goes on, so the widget still gets every key in the
    // order it was typed.
    _release();
    return false;
}

bool BarcodeScanListener::_onKeyRelease(QWidget* receiver, QKeyEvent* key)
{
    if (_endingKey == key->key()) {
        _endingKey.reset();
        return true;
    }
    // A release keeps its place behind the press it belongs to.
    if (!_held.empty() && isPrintable(key)) {
        _hold(receiver, key);
        return true;
    }
    return false;
}

void BarcodeScanListener::_hold(QWidget* receiver, QKeyEvent* key)
{
    _held.push_back({receiver, std::unique_ptr<QEvent>(key->clone())});
}

void BarcodeScanListener::_release()
{
    _quietSpell.stop();
    _burst.clear();
    std::vector<HeldKey> held = std::move(_held);
    _held.clear();
    _replaying = true;
    for (HeldKey& key : held) {
        // QPointer becomes null if the widget was deleted while its keys were held, and those keys
        // are dropped.
        if (key.receiver != nullptr) {
            QCoreApplication::sendEvent(key.receiver, key.event.get());
        }
    }
    _replaying = false;
}
