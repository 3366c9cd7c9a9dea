#include "shared/ui/app_media_query.h"

#include <gtest/gtest.h>

TEST(AppMediaQueryTest, UserTextScaleIsClampedToNinetyToHundredTenPercent)
{
    const struct {
        double factor;
        double applied;
    } cases[] = {{1.5, 1.1}, {0.5, 0.9}, {1.0, 1.0}, {1.05, 1.05}, {1.1, 1.1}, {0.9, 0.9}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.factor);
        EXPECT_DOUBLE_EQ(AppMediaQuery::clampTextScale(expected.factor), expected.applied);
    }
}

TEST(AppMediaQueryTest, FontsRenderAtTheClampedScaleWhateverTheScreenDpi)
{
    // Qt draws a point size at dpi / 72 pixels per point; a user text scale shows as a DPI above
    // the standard 96.
    const struct {
        double logicalDpi;
        double renderedPixelsOf14;
    } cases[] = {{96, 14}, {144, 14 * 1.1}, {72, 14 * 0.9}, {100.8, 14 * 1.05}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.logicalDpi);
        const double points = AppMediaQuery::pointSizeFor(14, expected.logicalDpi);
        EXPECT_DOUBLE_EQ(points * expected.logicalDpi / 72, expected.renderedPixelsOf14);
    }
}
