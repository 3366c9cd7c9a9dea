#pragma once

#include <chrono>
#include <functional>

class QWidget;

// Runs `work` once `shown` has been drawn: after the first frame of its window when that window
// has yet to appear, else after the repaints already asked for. A window that is not drawn
// within `longestWait` (covered, or never shown) does not hold the work back any longer. Nothing
// runs when `shown` is destroyed before then.
void runAfterFrame(QWidget* shown, std::function<void()> work,
                   std::chrono::milliseconds longestWait = std::chrono::seconds(2));
