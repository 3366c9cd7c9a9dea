/*
 * Checks ResponsivePageScaffold. It puts a bold title label named pageTitle in a top bar, places
 * the content under that bar with the page's side padding, and floats an optional action button
 * above the area the navigation bar covers. The title's point size grows when the page widens into
 * another size class.
 */
#include "shared/ui/floating_bar_metrics.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/responsive_page_scaffold.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(ResponsivePageScaffoldTest, FramesTheContentUnderATitledTopBar)
{
    auto* content = new QWidget;
    auto* addButton = new QPushButton(QStringLiteral("Add"));
    // The page takes both widgets; the test keeps raw pointers to measure them.
    ResponsivePageScaffold page(QStringLiteral("Products"), content, addButton);
    page.resize(1000, 700);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    const auto* title = page.findChild<QLabel*>(QStringLiteral("pageTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Products"));
    EXPECT_EQ(QFontInfo(title->font()).weight(), QFont::Bold);
    // The title size must match FontPalette's h22w700 style worked out for this page.
    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), FontPalette::h22w700(&page).font.pointSizeF());

    // Tablet width: 32 at each side, 8 below the top bar.
    const QPoint contentOrigin = content->mapTo(&page, QPoint(0, 0));
    // At 1000 px the page is in the tablet range, so the side padding is 32.
    EXPECT_EQ(contentOrigin, QPoint(32, ResponsivePageScaffold::topBarHeight + 8));
    EXPECT_EQ(content->width(), 1000 - 2 * 32);

    // The button keeps clear of the navigation bar that floats over the bottom of the screen.
    const int margin = ResponsivePageScaffold::floatingActionButtonMargin;
    EXPECT_EQ(addButton->geometry().right() + 1, 1000 - margin);
    // The button sits one margin in from the right edge, and one margin above the height the
    // floating bar covers.
    EXPECT_EQ(addButton->geometry().bottom() + 1, 700 - FloatingBarMetrics::coveredHeight - margin);
    EXPECT_TRUE(addButton->isVisible());
}

TEST(ResponsivePageScaffoldTest, TitleGrowsWithAWideWindow)
{
    ResponsivePageScaffold page(QStringLiteral("Reports"), new QWidget);
    page.resize(800, 600);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const auto* title = page.findChild<QLabel*>(QStringLiteral("pageTitle"));
    const double mobileSize = title->font().pointSizeF();

    // From 800 px (mobile) to 1300 px (desktop) the text scale goes from 1.0 to 1.1.
    page.resize(1300, 600);

    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), mobileSize * 1.1);
}
