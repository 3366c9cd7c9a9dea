#include "shared/ui/app_colors.h"
#include "shared/ui/material_glyph.h"
#include "support/pixmap_cache_marker.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>

// Screens build their buttons afresh on every visit and the counter a new cart line per line
// sold, each with new glyph icons. Drawing them must not leave entries in Qt's pixmap cache:
// a long day at the counter filled it with thousands of icons nobody would show again.
TEST(MaterialGlyphTest, DrawingFreshIconsLeavesQtsPixmapCacheAlone)
{
    const PixmapCacheMarker marker;
    ASSERT_TRUE(marker.inserted());

    for (int button = 0; button < 1000; ++button) {
        const QIcon icon = MaterialGlyph::icon(MaterialGlyph::add, AppColors::primary, 18);
        ASSERT_FALSE(icon.pixmap(18).isNull());
    }

    EXPECT_TRUE(marker.stillCached());
}

TEST(MaterialGlyphTest, IconShowsTheGlyphInItsColourAtItsSizeAndGreysWhenDisabled)
{
    // Opaque pixels of about the colour (anti-aliasing rounds the channels a little).
    const auto pixelsIn = [](const QImage& image, const QColor& colour) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                count += pixel.alpha() == 255 && std::abs(pixel.red() - colour.red()) < 12 &&
                                 std::abs(pixel.green() - colour.green()) < 12 &&
                                 std::abs(pixel.blue() - colour.blue()) < 12
                             ? 1
                             : 0;
            }
        }
        return count;
    };
    const QIcon icon = MaterialGlyph::icon(MaterialGlyph::add, AppColors::error, 48);
    const QImage normal = icon.pixmap(48).toImage();
    EXPECT_EQ(normal.size(), QSize(48, 48));
    EXPECT_GT(pixelsIn(normal, AppColors::error), 50);
    EXPECT_EQ(icon.pixmap(96).size(), QSize(48, 48)) << "a glyph icon is never stretched";
    EXPECT_EQ(icon.pixmap(24).size(), QSize(24, 24));
    EXPECT_EQ(pixelsIn(icon.pixmap(48, QIcon::Disabled).toImage(), AppColors::error), 0);
}
