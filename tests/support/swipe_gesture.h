#pragma once

// Swipes on rows that can be swiped away, pressed and dragged through the window as a person
// does it with a mouse or a finger.

#include "shared/ui/swipe_to_remove.h"

#include <QAbstractButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

// Where a person starts a swipe on `row`: on its surface, half-way down, in the middle of the
// widest stretch that none of its buttons covers. It follows the layout, so it stays clear of
// the buttons whatever width their captions take.
inline QPoint swipeStartOn(const SwipeToRemove& row)
{
    const auto* surface = row.findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    std::vector<std::pair<int, int>> buttonSpans;
    for (const QAbstractButton* button : surface->findChildren<QAbstractButton*>()) {
        const int left = button->mapTo(surface, QPoint(0, 0)).x();
        buttonSpans.emplace_back(left, left + button->width());
    }
    std::sort(buttonSpans.begin(), buttonSpans.end());
    buttonSpans.emplace_back(surface->width(), surface->width());
    std::pair<int, int> widestGap;
    int gapStart = 0;
    for (const auto& [left, right] : buttonSpans) {
        if (left - gapStart > widestGap.second - widestGap.first) {
            widestGap = {gapStart, left};
        }
        gapStart = std::max(gapStart, right);
    }
    return surface->mapTo(&row,
                          QPoint((widestGap.first + widestGap.second) / 2, surface->height() / 2));
}

// Presses where a swipe starts on `row`, moves `dx` pixels sideways in steps and lets go.
// Returns the largest pull seen on the way.
inline double swipe(SwipeToRemove& row, int dx)
{
    QWidget* window = row.window();
    QWindow* handle = window->windowHandle();
    const QPoint start = row.mapTo(window, swipeStartOn(row));
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    double largestPull = 0;
    constexpr int steps = 8;
    for (int step = 1; step <= steps; ++step) {
        QTest::mouseMove(handle, start + QPoint(dx * step / steps, 0));
        largestPull = std::max(largestPull, row.swipeOffset());
    }
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(dx, 0));
    return largestPull;
}
