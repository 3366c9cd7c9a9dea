/*
 * Checks Responsive's width rules at the ends of each range: mobile up to 800, tablet up to 1200,
 * desktop up to 1920, and no class beyond. Page padding is 16, 32 or 48 and goes back to 16 past
 * the last class, while FontPalette::rs scales by 1.0, 1.1 or 1.2. It also checks that widgets
 * measure the shown application window, whether they are placed in it, not yet parented, or inside
 * a dialog.
 */
#include "shared/ui/font_palette.h"
#include "shared/ui/responsive.h"

#include <QDialog>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct WidthCase {
    int width = 0;
    // Empty past 1920, where neither isTablet nor isDesktop holds.
    std::optional<WindowSizeClass> sizeClass;
    double pagePadding = 0;
    double rsOf10 = 0;
};

// Both ends of each range, and the first width past the last one.
const WidthCase widthCases[] = {
    {0, WindowSizeClass::mobile, 16, 10},
    {800, WindowSizeClass::mobile, 16, 10},
    {801, WindowSizeClass::tablet, 32, 10},
    {1200, WindowSizeClass::tablet, 32, 10},
    {1201, WindowSizeClass::desktop, 48, 11},
    {1920, WindowSizeClass::desktop, 48, 11},
    {1921, std::nullopt, 16, 12},
};

} // namespace

TEST(ResponsiveTest, WindowWidthDecidesClassPaddingAndTextSize)
{
    for (const WidthCase& expected : widthCases) {
        SCOPED_TRACE(expected.width);
        // Each check is traced with its width, so a failure names the edge that moved.
        EXPECT_EQ(windowSizeClassFor(expected.width), expected.sizeClass);
        EXPECT_EQ(Responsive::isTablet(expected.width),
                  expected.sizeClass == WindowSizeClass::tablet);
        EXPECT_EQ(Responsive::isDesktop(expected.width),
                  expected.sizeClass == WindowSizeClass::desktop);
        EXPECT_DOUBLE_EQ(Responsive::horizontalPagePadding(expected.width), expected.pagePadding);
        // Worked: rs of 10 is 10 up to 1200, 11 for desktop and 12 past 1920.
        EXPECT_DOUBLE_EQ(FontPalette::rs(expected.width, 10), expected.rsOf10);
    }
}

TEST(ResponsiveTest, WidgetsMeasureTheApplicationWindowTheyBelongTo)
{
    QWidget window;
    window.resize(1300, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto* placed = new QWidget(&window);
    placed->resize(200, 100);
    // Has no parent and is never shown, yet it is expected to measure the 1300×700 window.
    QWidget beingBuilt; // a screen not yet handed to the window
    QDialog dialog(&window);
    dialog.resize(300, 200);
    dialog.show();
    // Sits in a 300×200 dialog but should still measure the dialog's parent window.
    auto* inDialog = new QWidget(&dialog);

    for (const QWidget* context : {placed, &beingBuilt, inDialog}) {
        EXPECT_EQ(Responsive::windowSize(context), QSize(1300, 700));
        EXPECT_TRUE(Responsive::isDesktop(context));
        EXPECT_DOUBLE_EQ(Responsive::horizontalPagePadding(context), 48);
        EXPECT_DOUBLE_EQ(FontPalette::rs(context, 10), 11);
    }
}
