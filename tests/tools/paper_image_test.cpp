#include "virtual_printer/paper_image.h"

#include <gtest/gtest.h>

#include <QColor>

#include <functional>

namespace {

QByteArray rasterCommand(int mode, int bytesPerRow, int rows, const QByteArray& row)
{
    QByteArray command("\x1D\x76\x30", 3);
    command += char(mode);
    command += char(bytesPerRow & 0xFF);
    command += char(bytesPerRow >> 8);
    command += char(rows & 0xFF);
    command += char(rows >> 8);
    for (int index = 0; index < rows; ++index) {
        command += row;
    }
    return command;
}

// 64 dots a row: 32 inked, then 32 blank.
const QByteArray halfInkedRow = QByteArray(4, char(0xFF)) + QByteArray(4, '\0');

bool isInk(const QImage& paper, int x, int y) { return paper.pixelColor(x, y) == Qt::black; }
bool isBlank(const QImage& paper, int x, int y) { return paper.pixelColor(x, y) == Qt::white; }

// Whether any pixel of the rectangle is of that colour.
bool has(const QImage& paper, const QRect& area, const std::function<bool(QColor)>& wanted)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (wanted(paper.pixelColor(x, y))) {
                return true;
            }
        }
    }
    return false;
}

bool hasInk(const QImage& paper, const QRect& area)
{
    return has(paper, area, [](QColor colour) { return colour == Qt::black; });
}

} // namespace

TEST(PaperImageTest, ShowsTextImagesAndCutsWhereAPrinterPutsThem)
{
    QByteArray ticket("\x1B@Tillora\n\x1B\x61\x01", 13);
    ticket += rasterCommand(0, 8, 16, halfInkedRow);
    ticket += QByteArray("\x1B\x61\x02Total\n\x1DV0", 12);

    const QImage paper = escpospaper::print(ticket);

    // Two lines of 24 dots and 6 between, the image's 16 rows, the cut's mark.
    ASSERT_EQ(paper.width(), 576);
    ASSERT_EQ(paper.height(), 30 + 16 + 30 + 24);
    // "Tillora": seven cells of 12 dots from the left edge.
    EXPECT_TRUE(hasInk(paper, QRect(0, 0, 84, 24)));
    EXPECT_FALSE(hasInk(paper, QRect(84, 0, 492, 30)));
    // The image, centred: (576 - 64) / 2 = 256 dots in, its left half inked dot for dot.
    for (const int y : {30, 38, 45}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(isBlank(paper, 255, y));
        EXPECT_TRUE(isInk(paper, 256, y));
        EXPECT_TRUE(isInk(paper, 287, y));
        EXPECT_TRUE(isBlank(paper, 288, y));
        EXPECT_TRUE(isBlank(paper, 319, y));
    }
    EXPECT_FALSE(hasInk(paper, QRect(0, 30, 256, 16)));
    EXPECT_FALSE(hasInk(paper, QRect(288, 30, 288, 16)));
    // "Total", right aligned: five cells against the right edge.
    EXPECT_TRUE(hasInk(paper, QRect(516, 46, 60, 24)));
    EXPECT_FALSE(hasInk(paper, QRect(0, 46, 516, 30)));
    // The cut: a grey mark across, no ink.
    EXPECT_FALSE(hasInk(paper, QRect(0, 76, 576, 24)));
    EXPECT_TRUE(has(paper, QRect(0, 76, 576, 24), [](QColor colour) {
        return colour != Qt::white && colour.red() == colour.green() &&
               colour.green() == colour.blue();
    }));
}

TEST(PaperImageTest, DoublesImagesAndTextAsAsked)
{
    // Mode 3: double width and height. Then double-size text (GS ! 0x11) at 384 dots.
    QByteArray ticket = rasterCommand(3, 8, 4, halfInkedRow);
    ticket += QByteArray("\x1D!\x11", 3) + "AB\n";

    const QImage paper = escpospaper::print(ticket, 384);

    ASSERT_EQ(paper.width(), 384);
    ASSERT_EQ(paper.height(), 8 + 48 + 6);
    EXPECT_TRUE(isInk(paper, 63, 7));
    EXPECT_TRUE(isBlank(paper, 64, 0));
    EXPECT_FALSE(hasInk(paper, QRect(64, 0, 320, 8)));
    // Two cells of 24 dots.
    EXPECT_TRUE(hasInk(paper, QRect(24, 8, 24, 48)));
    EXPECT_FALSE(hasInk(paper, QRect(48, 8, 336, 54)));
}
