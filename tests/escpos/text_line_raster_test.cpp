#include "escpos/text_line_raster.h"
#include "printing/raster_images.h"

#include <gtest/gtest.h>

namespace {

using printingtest::inkBetween;

constexpr int column = TextLineRaster::columnDots;

// The first and last dot columns holding ink, or -1 and -1 for a blank image.
std::pair<int, int> inkSpan(const QImage& image)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (inkBetween(image, x, x + 1) > 0) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return {first, last};
}

} // namespace

TEST(TextLineRasterTest, WordsPrintAtTheirColumnsWhereTheAlignmentPutsTheLine)
{
    struct Case {
        const char* name;
        TicketStyle style;
        // The columns the ink must lie within.
        int firstColumn;
        int endColumn;
    };
    // "AB" is two columns wide: at 0, centred on 48 columns at 23, flush right at 46.
    const Case cases[] = {
        {"left", {}, 0, 2},
        {"centre", {.align = TicketAlign::center}, 23, 25},
        {"right", {.align = TicketAlign::right}, 46, 48},
    };
    const TextLineRaster raster(48);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = raster.draw(QStringLiteral("AB"), c.style);
        EXPECT_EQ(image.format(), QImage::Format_Mono);
        EXPECT_EQ(image.size(), QSize(576, TextLineRaster::lineDots));
        const auto [first, last] = inkSpan(image);
        EXPECT_GE(first, c.firstColumn * column);
        EXPECT_LT(first, c.firstColumn * column + column / 2);
        EXPECT_LT(last, c.endColumn * column);
        EXPECT_GT(last, c.endColumn * column - column);
    }

    // A word after padding starts at its own column, as the printer's grid would put it.
    const QImage columns = raster.draw(
        QStringLiteral("Tea") + QString(20, QLatin1Char(' ')) + QStringLiteral("Rs.5"), {});
    EXPECT_EQ(inkBetween(columns, 3 * column, 23 * column), 0);
    EXPECT_GT(inkBetween(columns, 23 * column, 27 * column), 0);
    EXPECT_EQ(inkBetween(columns, 27 * column, 576), 0);
    EXPECT_EQ(raster.draw(QStringLiteral("   "), {}), raster.draw(QString(), {}));
    EXPECT_EQ(inkSpan(raster.draw(QString(), {})), std::make_pair(-1, -1));
}

TEST(TextLineRasterTest, BoldPrintsHeavierOnTheSameColumns)
{
    const TextLineRaster raster(32);
    const QImage regular = raster.draw(QStringLiteral("Masala Chai"), {});
    const QImage bold = raster.draw(QStringLiteral("Masala Chai"), {.bold = true});
    EXPECT_EQ(bold.width(), 384);
    EXPECT_GT(inkBetween(bold, 0, 384), inkBetween(regular, 0, 384) * 11 / 10);
    EXPECT_LT(inkSpan(bold).second, 11 * column + 2);
}

TEST(TextLineRasterTest, AWordWiderThanItsRoomIsNarrowedToEndBeforeTheNextWord)
{
    const QString wide = QStringLiteral("奶茶奶茶奶茶");
    if (!printingtest::firstUncovered({wide}).isEmpty()) {
        GTEST_SKIP() << "No installed font draws Han characters; install fonts-noto-cjk";
    }
    const TextLineRaster raster(48);
    // Six characters, twelve dots each, drawn twice as wide; the next word starts at column 7.
    const QImage squeezed = raster.draw(wide + QStringLiteral(" X"), {});
    EXPECT_EQ(inkBetween(squeezed, 6 * column, 7 * column), 0);
    EXPECT_GT(inkBetween(squeezed, 7 * column, 8 * column), 0);
    // With room to spare the same word keeps its natural width.
    const QImage roomy = raster.draw(wide, {});
    EXPECT_GT(inkBetween(roomy, 6 * column, 12 * column), 0);
}
