/*
 * Maps widths to size classes and to a page padding. It also finds the window whose width counts
 * for a widget: its top ancestor if shown, else the first shown top-level window, else the primary
 * screen's available area. The widget overloads only feed that width into the width overloads.
 */
#include "shared/ui/responsive.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

std::optional<WindowSizeClass> windowSizeClassFor(int width)
{
    // Boundaries trace as 800 → mobile, 801 → tablet, 1200 → tablet, 1201 → desktop and 1921 →
    // none. Negative widths also get none.
    if (width >= 0 && width <= Breakpoints::mobileEnd) {
        return WindowSizeClass::mobile;
    }
    if (width >= Breakpoints::tabletStart && width <= Breakpoints::tabletEnd) {
        return WindowSizeClass::tablet;
    }
    if (width >= Breakpoints::desktopStart && width <= Breakpoints::desktopEnd) {
        return WindowSizeClass::desktop;
    }
    return std::nullopt;
}

namespace Responsive {

bool isTablet(int windowWidth)
{
    return windowSizeClassFor(windowWidth) == WindowSizeClass::tablet;
}

bool isDesktop(int windowWidth)
{
    return windowSizeClassFor(windowWidth) == WindowSizeClass::desktop;
}

double horizontalPagePadding(int windowWidth)
{
    if (isDesktop(windowWidth)) {
        return 48;
    }
    if (isTablet(windowWidth)) {
        return 32;
    }
    // Every width outside the tablet and desktop ranges lands here, including one above 1920 and
    // an unknown width of -1.
    return 16;
}

namespace {

// Takes the first visible widget in topLevelWidgets order whose type is exactly Qt::Window, so
// dialogs and popups are passed over.
const QWidget* shownMainWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        if (window->windowType() == Qt::Window && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

} // namespace

const QWidget* sizingWindow(const QWidget* context)
{
    const QWidget* root = context;
    // parentWidget also leads from a dialog to its parent, so widgets in a dialog are measured by
    // the window beneath it.
    while (root != nullptr && root->parentWidget() != nullptr) {
        root = root->parentWidget();
    }
    // A root that is not shown yet, such as a widget still being built, falls back to a shown
    // window.
    if (root != nullptr && root->isVisible()) {
        return root;
    }
    return shownMainWindow();
}

QSize windowSize(const QWidget* context)
{
    if (const QWidget* window = sizingWindow(context)) {
        return window->size();
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        return screen->availableSize();
    }
    // With no screen either, the empty QSize has width -1, which has no class, so the padding is
    // 16.
    return {};
}

int screenWidth(const QWidget* context) { return windowSize(context).width(); }

int screenHeight(const QWidget* context) { return windowSize(context).height(); }

bool isTablet(const QWidget* context) { return isTablet(screenWidth(context)); }

bool isDesktop(const QWidget* context) { return isDesktop(screenWidth(context)); }

double horizontalPagePadding(const QWidget* context)
{
    return horizontalPagePadding(screenWidth(context));
}

} // namespace Responsive
