#pragma once

#include <QDeadlineTimer>
#include <QTest>

#include <chrono>

// Runs the event loop until predicate holds or the time is up; reports whether it held. (QTRY_*
// report to QtTest, not to GoogleTest, so tests use this instead.)
template <typename Predicate>
bool waitUntil(Predicate predicate, std::chrono::milliseconds timeout = std::chrono::seconds(5))
{
    const QDeadlineTimer deadline(timeout);
    while (!predicate()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}
