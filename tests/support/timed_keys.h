#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

// Keys as a keyboard or a scanner sends them: each press and release carries its time, in
// milliseconds, so code that tells typing speeds apart sees the speed the test means.
class TimedKeys {
public:
    // Presses and releases each character of `text`, `gapMs` after the key before.
    void type(QWidget* receiver, const QString& text, int gapMs)
    {
        for (const QChar character : text) {
            const int code = character.isDigit() || character.isLetter()
                                 ? int(character.toUpper().unicode())
                                 : int(Qt::Key_unknown);
            press(receiver, code, QString(character), gapMs);
        }
    }

    // Enter, Tab or any other key, `gapMs` after the key before.
    void press(QWidget* receiver, int key, const QString& text, int gapMs)
    {
        _now += gapMs;
        send(receiver, QEvent::KeyPress, key, text);
        send(receiver, QEvent::KeyRelease, key, text);
    }

    void enter(QWidget* receiver, int gapMs) { press(receiver, Qt::Key_Return, "\r", gapMs); }
    void tab(QWidget* receiver, int gapMs) { press(receiver, Qt::Key_Tab, "\t", gapMs); }

    // A scanner: the code at 8 ms a key, then Enter.
    void scan(QWidget* receiver, const QString& code)
    {
        _now += 1000;
        type(receiver, code, 8);
        enter(receiver, 8);
    }

private:
    void send(QWidget* receiver, QEvent::Type type, int key, const QString& text)
    {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        event.setTimestamp(_now);
        QApplication::sendEvent(receiver, &event);
    }

    quint64 _now = 100'000;
};
