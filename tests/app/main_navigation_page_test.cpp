/*
 * These tests check the main navigation shell: a MainNavigationPage built on a RecordingNavigator,
 * sized 1000 by 700 and showing a placeholder child at "/home". Clicks, Space, Return, Enter and
 * the accessible press action on a bar item only ask the navigator for a location, and the
 * navigator records it in `locations`. Selection and checked state follow setChild alone, which
 * also swaps the visible screen and slides the pill toward the new cell. The static
 * _getSelectedIndex maps a location to an item index by prefix.
 */
#include "shared/navigation/app_navigator.h"
#include "app/main_navigation_page.h"
#include "app/navigation_bar.h"
#include "shared/ui/floating_bar_metrics.h"

#include "support/accessibility.h"
#include "support/wait.h"

#include <QPointer>
#include <QTest>

#include "support/recorders.h"

#include <gtest/gtest.h>

namespace {

class MainNavigationPageTest : public ::testing::Test {
protected:
    // Each test starts from a shown shell whose location is "/home", so item 0 is selected before
    // anything is pressed.
    MainNavigationPageTest()
    {
        shell.resize(1000, 700);
        shell.setChild(new QWidget, QStringLiteral("/home"));
        shell.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&shell));
    }

    NavigationBar& bar() const { return *shell.navigationBar(); }

    // Declared before `shell` because members are built in declaration order, and the shell is
    // handed this navigator when it is built.
    RecordingNavigator navigator;
    MainNavigationPage shell{navigator};
};

} // namespace

// "/reports" gives 4 because it starts with "/report"; "/unknown" and "/" match no item and fall
// back to index 0.
TEST(MainNavigationPageSelectionTest, LocationSelectsTheItemByPrefix)
{
    const struct {
        const char* location;
        int index;
    } cases[] = {
        {"/home", 0},    {"/products", 1},      {"/categories", 2}, {"/history", 3}, {"/report", 4},
        {"/reports", 4}, {"/printer-setup", 5}, {"/unknown", 0},    {"/", 0},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.location);
        EXPECT_EQ(MainNavigationPage::_getSelectedIndex(QString::fromLatin1(expected.location)),
                  expected.index);
    }
}

TEST_F(MainNavigationPageTest, EachItemIsNamedAndGoesToItsLocation)
{
    const struct {
        const char* objectName;
        const char* label;
        const char* location;
    } items[] = {
        {"navItem_home", "Home", "/home"},
        {"navItem_products", "Products", "/products"},
        {"navItem_category", "Category", "/categories"},
        {"navItem_history", "History", "/history"},
        {"navItem_reports", "Reports", "/report"},
        {"navItem_printerSetup", "Printer Setup", "/printer-setup"},
    };
    // The six items are expected in this order, so each index in the table matches both the object
    // name and bar().item(index).
    ASSERT_EQ(bar().count(), 6);
    for (int index = 0; index < 6; ++index) {
        SCOPED_TRACE(items[index].label);
        auto* item =
            shell.findChild<NavigationBarItem*>(QString::fromLatin1(items[index].objectName));
        ASSERT_EQ(item, bar().item(index));
        EXPECT_EQ(item->accessibleName(), QString::fromLatin1(items[index].label));
        // The TabFocus bit means the keyboard can move focus onto the item.
        EXPECT_NE(item->focusPolicy() & Qt::TabFocus, 0);

        // Cleared so that only this click's request is recorded.
        navigator.locations.clear();
        QTest::mouseClick(item, Qt::LeftButton);
        EXPECT_EQ(navigator.locations, QStringList{QString::fromLatin1(items[index].location)});
    }
}

TEST_F(MainNavigationPageTest, TappingDoesNotSelectBeforeTheLocationChanges)
{
    // Nothing in this test calls setChild, so the tap must leave item 0 selected and item 1
    // unchecked.
    QTest::mouseClick(bar().item(1), Qt::LeftButton);
    EXPECT_EQ(bar().selectedIndex(), 0);
    EXPECT_TRUE(bar().item(0)->isChecked());
    EXPECT_FALSE(bar().item(1)->isChecked());

    // The keyboard reaches the same action.
    navigator.locations.clear();
    bar().item(3)->setFocus();
    QTest::keyClick(bar().item(3), Qt::Key_Space);
    EXPECT_EQ(navigator.locations, QStringList{QStringLiteral("/history")});
}

TEST_F(MainNavigationPageTest, PressActionAndEnterGoLikeAClick)
{
    const struct {
        int index;
        const char* location;
    } items[] = {{1, "/products"}, {3, "/history"}, {5, "/printer-setup"}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.location);
        NavigationBarItem* button = bar().item(item.index);
        EXPECT_TRUE(isReachedByAssistiveTechnology(button));
        EXPECT_EQ(accessibleNameOf(button), button->text());

        navigator.locations.clear();
        // The accessible press may be delivered later, so the test waits until a location has been
        // recorded.
        ASSERT_TRUE(pressByAccessibleAction(button));
        EXPECT_TRUE(waitUntil([&] { return !navigator.locations.isEmpty(); }));
        EXPECT_EQ(navigator.locations, QStringList{QString::fromLatin1(item.location)});

        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            navigator.locations.clear();
            button->setFocus();
            QTest::keyClick(button, key);
            EXPECT_EQ(navigator.locations, QStringList{QString::fromLatin1(item.location)});
        }
    }
    // The item only shows as checked once its screen is on show.
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(bar().item(5))->state().checked);
    // Item 0 is still checked: none of the presses changed the shell's location, which is still
    // "/home".
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(bar().item(0))->state().checked);
    shell.setChild(new QWidget, QStringLiteral("/printer-setup"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(bar().item(5))->state().checked);
}

TEST_F(MainNavigationPageTest, BarFloatsOverTheScreenWithThePillBehindTheSelectedCell)
{
    using namespace FloatingBarMetrics;
    // The bar is inset 12 px from the left, right and bottom and is 58 px tall, so y = 700 - 12 -
    // 58 = 630 and width = 1000 - 24 = 976; the child fills the whole shell, under the bar.
    EXPECT_EQ(bar().geometry(), QRect(12, 700 - 12 - 58, 1000 - 24, 58));
    EXPECT_EQ(shell.child()->geometry(), shell.rect());

    // Each of the six cells is 976 / 6 ≈ 162.67 px wide. The pill is inset 4 px on each side and 6
    // px from the top, with height 58 - 12 = 46, so for index 2 it starts at x ≈ 2 × 162.67 + 4 =
    // 329.33.
    const double cell = (1000 - 24) / 6.0;
    EXPECT_EQ(bar().pillGeometry(), QRectF(4, 6, cell - 8, 46));
    EXPECT_EQ(bar().pillGeometryFor(2), QRectF(2 * cell + 4, 6, cell - 8, 46));
}

TEST_F(MainNavigationPageTest, NewLocationSwapsTheScreenAndSlidesThePill)
{
    // QPointer lets the test see the old screen being deleted without touching a dangling pointer.
    QPointer<QWidget> counter = shell.child();
    const QRectF homeCell = bar().pillGeometry();
    auto* history = new QWidget;

    shell.setChild(history, QStringLiteral("/history"));

    EXPECT_EQ(shell.child(), history);
    EXPECT_TRUE(history->isVisible());
    EXPECT_FALSE(counter->isVisible());
    EXPECT_TRUE(bar().item(3)->isChecked());
    EXPECT_FALSE(bar().item(0)->isChecked());
    // Right after setChild the pill still covers the home cell; it only reaches cell 3 over time,
    // which the next wait checks.
    EXPECT_EQ(bar().pillGeometry(), homeCell) << "the pill jumped instead of sliding";

    EXPECT_TRUE(waitUntil([&] { return bar().pillGeometry() == bar().pillGeometryFor(3); }));
    // The replaced screen is hidden at once but deleted only later.
    EXPECT_TRUE(waitUntil([&] { return counter.isNull(); }));
}

TEST_F(MainNavigationPageTest, SameScreenAgainKeepsIt)
{
    QWidget* counter = shell.child();
    shell.setChild(counter, QStringLiteral("/home"));
    // The short wait lets any deferred hiding or deletion run before the screen is checked.
    QTest::qWait(50);
    EXPECT_EQ(shell.child(), counter);
    EXPECT_TRUE(counter->isVisible());
}
