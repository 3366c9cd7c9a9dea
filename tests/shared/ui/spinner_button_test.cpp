#include "shared/ui/app_colors.h"
#include "shared/ui/material_glyph.h"
#include "shared/ui/spinner_button.h"
#include "support/pixmap_cache_marker.h"

#include <gtest/gtest.h>

// Screens build their spinner buttons afresh on every visit and turn them busy while their action
// runs. Drawing a busy button must not leave an entry in Qt's pixmap cache each time: after a day
// of reprints, reports and scans the cache held thousands of blank icons nobody would show again.
TEST(SpinnerButtonTest, TurningBusyOverAndOverLeavesQtsPixmapCacheAlone)
{
    const PixmapCacheMarker marker;
    ASSERT_TRUE(marker.inserted());

    SpinnerButton button(QStringLiteral("Print"), MaterialGlyph::add, AppColors::primary,
                         QStringLiteral("printButton"));
    button.resize(200, 48);
    for (int action = 0; action < 300; ++action) {
        button.render(true, false);
        ASSERT_FALSE(button.grab().isNull());
        button.render(false, true);
    }

    EXPECT_TRUE(marker.stillCached());
}
