#pragma once

// The navigation bar floats over the bottom of the working screens; whatever else floats at the
// bottom of a screen keeps clear of it.
namespace FloatingBarMetrics {
inline constexpr int height = 58;
// Distance from the window's left, right and bottom edges.
inline constexpr int margin = 12;
// Height at the bottom of a screen that the bar covers.
inline constexpr int coveredHeight = height + margin;
} // namespace FloatingBarMetrics
