/*
 * Checks that MainPadding's layout margins are recomputed from the window width on every resize,
 * both across and down, and shrink again when the window goes back to a narrower width. Each
 * expected pair is read straight after the resize, so the update must happen during the resize
 * itself.
 */
#include "shared/ui/main_padding.h"

#include <QLayout>
#include <QTest>

#include <gtest/gtest.h>

TEST(MainPaddingTest, InsetsFollowTheWindowAsItIsResized)
{
    QWidget window;
    auto* content = new QWidget;
    // Wraps content as a child of the window, so the window's width decides the margins.
    auto* padding = new MainPadding(content, &window);
    window.resize(700, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const struct {
        int windowWidth;
        int across;
        int down;
    } cases[] = {
        {700, 16, 8},   {1000, 32, 8}, {1300, 53, 9}, // 48 and 8 times 1.1, rounded
        {2000, 19, 10},                               // no class: 16 and 8 times 1.2, rounded
        {700, 16, 8},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.windowWidth);
        // The height stays fixed, so only the width drives the changes.
        window.resize(expected.windowWidth, 500);
        EXPECT_EQ(padding->layout()->contentsMargins(),
                  QMargins(expected.across, expected.down, expected.across, expected.down));
    }
}
