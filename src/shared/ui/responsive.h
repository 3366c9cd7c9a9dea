#pragma once

#include <QSize>

#include <optional>

class QWidget;

// Window-size classes, chosen from the window width in logical pixels. Both ends of each range
// belong to it; a width in no range (above 1920) has no class.
enum class WindowSizeClass { mobile, tablet, desktop };

namespace Breakpoints {
inline constexpr int mobileEnd = 800;
inline constexpr int tabletStart = 801;
inline constexpr int tabletEnd = 1200;
inline constexpr int desktopStart = 1201;
inline constexpr int desktopEnd = 1920;
} // namespace Breakpoints

std::optional<WindowSizeClass> windowSizeClassFor(int width);

// The responsive values of a screen. A "context" is any widget of the screen: what decides is
// the size of the application window it belongs to (a dialog counts its parent's window).
namespace Responsive {
bool isTablet(int windowWidth);
bool isDesktop(int windowWidth);
// Left and right margin of a page: 48 on desktop, 32 on tablet, otherwise 16.
double horizontalPagePadding(int windowWidth);

// The window whose size decides for `context`: the top of its parent chain once that is shown.
// A widget still being built (not yet placed in a shown window) and a null context use the
// application's main window; nullptr when no window is shown yet.
const QWidget* sizingWindow(const QWidget* context);
// The size of sizingWindow(context), or of the primary screen's available area without one.
QSize windowSize(const QWidget* context);

int screenWidth(const QWidget* context);
int screenHeight(const QWidget* context);
bool isTablet(const QWidget* context);
bool isDesktop(const QWidget* context);
double horizontalPagePadding(const QWidget* context);
} // namespace Responsive
