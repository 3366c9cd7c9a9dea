#pragma once

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <chrono>

// Taps `target` at `position` `count` times, `spacing` apart, as a cashier does. The presses go
// through the window with timestamps that far apart, so Qt forms a double click from a press that
// follows the last one quickly enough, exactly as from a real mouse. (QTest's own clicks are
// spaced so that they never form one.)
inline void quickTaps(QWidget* target, QPoint position, int count,
                      std::chrono::milliseconds spacing = std::chrono::milliseconds(150))
{
    QWindow* window = target->window()->windowHandle();
    const QPoint at = window->mapFromGlobal(target->mapToGlobal(position));
    // Past anything earlier, so the first tap does not pair with an earlier test's click.
    const int start = QTest::lastMouseTimestamp + 10 * QTest::mouseDoubleClickInterval;
    for (int tap = 0; tap < count; ++tap) {
        if (tap > 0) {
            QTest::qWait(static_cast<int>(spacing.count()));
        }
        // The press adds one millisecond to the last timestamp before it is sent.
        QTest::lastMouseTimestamp = start + tap * static_cast<int>(spacing.count()) - 1;
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    }
}
