#pragma once

#include <functional>

class QWidget;

// Runs `work` once `shown` has been drawn: after the first frame of its window when that window
// has yet to appear, else after the repaints already asked for. Nothing runs when `shown` is
// destroyed before then.
void runAfterFrame(QWidget* shown, std::function<void()> work);
