#pragma once

#include "shared/ui/key_burst.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QEvent;
class QKeyEvent;
class QWidget;

// Tells a barcode scanner from a person at the keyboard. A scanner types like a keyboard, only
// much faster, and ends the code with Enter or Tab (see KeyBurst). Printable keys meant for a
// widget in scope are held back until it is clear which it was: a scan is announced and its keys
// never reach the widget; anything else is handed on unchanged, in order, once the next key comes
// too late or after a short quiet spell. A person's keys therefore arrive a few tens of
// milliseconds later than typed, and nothing else changes for them. Keys are timed by their own
// timestamps, which the window system gives every typed key.
class BarcodeScanListener final : public QObject {
    Q_OBJECT

public:
    // Whether a key meant for `receiver` is watched; others pass untouched.
    using Scope = std::function<bool(QWidget* receiver)>;

    // How long a held key waits for the next one before it is handed on: longer than the gap
    // between a scanner's keys, so that a slow event loop does not split a scan.
    static constexpr int quietSpellMs = 60;

    BarcodeScanListener(Scope scope, QObject* parent);
    ~BarcodeScanListener() override;

signals:
    void scanned(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct HeldKey {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };

    bool _onKeyPress(QWidget* receiver, QKeyEvent* key);
    bool _onKeyRelease(QWidget* receiver, QKeyEvent* key);
    void _hold(QWidget* receiver, QKeyEvent* key);
    // Hands the held keys on to their widgets, in the order they came.
    void _release();

    Scope _scope;
    KeyBurst _burst;
    std::vector<HeldKey> _held;
    QTimer _quietSpell;
    bool _replaying = false;
    // The key that ended the last scan: its release is not handed on either.
    std::optional<int> _endingKey;
};
