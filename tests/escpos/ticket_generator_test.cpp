/*
 * Checks the exact bytes TicketGenerator writes for each operation, and how a generator in its
 * default mode turns lines into images. Each case runs its calls on a new UTF-8 generator and
 * compares only the bytes of the last call. This lets a case set a style first and then show that
 * the generator sends only the style commands that differ from what it remembers, until reset
 * clears that memory. The second test puts a default generator beside a UTF-8 one. Printable ASCII
 * lines come out identical, while any other line becomes one raster image that matches
 * TextLineRaster's drawing.
 */
#include "escpos/ticket_generator.h"
#include "printing/raster_images.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Named styles reused by the cases; a default TicketStyle is left aligned and not bold.
constexpr TicketStyle leftRegular{};
constexpr TicketStyle leftBold{.bold = true};
constexpr TicketStyle centered{.align = TicketAlign::center};
constexpr TicketStyle centeredBold{.align = TicketAlign::center, .bold = true};
constexpr TicketStyle right{.align = TicketAlign::right};

struct TicketCase {
    const char* name;
    // Runs operations on a fresh generator; the bytes of the last ones are compared.
    std::function<QByteArray(TicketGenerator&)> operations;
    const char* expectedHex;
};

const TicketCase ticketCases[] = {
    {"reset", [](TicketGenerator& t) { return t.reset(); }, "1b40"},
    {"left regular line after reset has no style command",
     [](TicketGenerator& t) {
         t.reset();
         return t.textLine(QStringLiteral("Hi"), leftRegular);
     },
     "1b240000 1c2e 4869 0a"},
    {"centred bold line after reset sets both",
     [](TicketGenerator& t) {
         t.reset();
         return t.textLine(QStringLiteral("Hi"), centeredBold);
     },
     "1b240000 1b6131 1b4501 1c2e 4869 0a"},
    {"second line in the same style repeats no style command",
     [](TicketGenerator& t) {
         // No reset here: a new generator already remembers the same style as after reset, as the
         // empty-text case below shows by sending only the bold command.
         t.textLine(QStringLiteral("A"), centeredBold);
         return t.textLine(QStringLiteral("B"), centeredBold);
     },
     "1b240000 1c2e 42 0a"},
    {"only bold changes",
     [](TicketGenerator& t) {
         // The alignment stays left for both lines, so a single style command appears between the
         // common lead and the text.
         t.textLine(QStringLiteral("A"), leftBold);
         return t.textLine(QStringLiteral("B"), leftRegular);
     },
     "1b240000 1b4500 1c2e 42 0a"},
    {"only alignment changes",
     [](TicketGenerator& t) {
         t.textLine(QStringLiteral("A"), centered);
         return t.textLine(QStringLiteral("B"), right);
     },
     "1b240000 1b6132 1c2e 42 0a"},
    {"back to left from centre",
     [](TicketGenerator& t) {
         t.textLine(QStringLiteral("A"), centered);
         return t.textLine(QStringLiteral("B"), leftRegular);
     },
     "1b240000 1b6130 1c2e 42 0a"},
    {"empty text keeps the frame",
     [](TicketGenerator& t) { return t.textLine(QString(), leftBold); }, "1b240000 1b4501 1c2e 0a"},
    {"reset forgets the style of earlier lines",
     [](TicketGenerator& t) {
         // The reset discards the remembered centred bold style, so the following left regular
         // line is sent with no style command.
         t.textLine(QStringLiteral("A"), centeredBold);
         t.reset();
         return t.textLine(QStringLiteral("B"), leftRegular);
     },
     "1b240000 1c2e 42 0a"},
    {"typographic marks become ASCII, the rupee sign stays UTF-8",
     [](TicketGenerator& t) { return t.textLine(QStringLiteral("’´»•₹é")); },
     "1b240000 1c2e 2727222e e282b9 c3a9 0a"},
    {"feed", [](TicketGenerator& t) { return t.feed(); }, "1b6403"},
    {"cut", [](TicketGenerator& t) { return t.cut(); }, "0a0a0a0a0a 1d5630"},
};

QByteArray fromHex(const char* hex)
{
    // Spaces in the expected strings only group the commands for reading; they are removed before
    // the hex is decoded.
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

} // namespace

TEST(TicketGeneratorTest, WritesTheExactBytesOfEachOperation)
{
    for (const TicketCase& ticketCase : ticketCases) {
        SCOPED_TRACE(ticketCase.name);
        // A new generator for each case, so no remembered style leaks from one case into the next.
        // UTF-8 mode keeps non-ASCII characters as text instead of drawing an image.
        TicketGenerator generator({.nonAsciiText = NonAsciiText::utf8});
        // Both sides are compared as spaced hex, so a mismatch prints readable byte groups.
        EXPECT_EQ(ticketCase.operations(generator).toHex(' '),
                  fromHex(ticketCase.expectedHex).toHex(' '));
    }
}

TEST(TicketGeneratorTest, AsImagesOnlyLinesOutsidePrintableAsciiChange)
{
    struct Paper {
        PaperWidth paper;
        const char* header;
    };
    // GS v 0, normal density, the paper's bytes per row and 32 rows.
    for (const Paper& paper : {Paper{PaperWidth::mm80, "1d763000 4800 2000"},
                               Paper{PaperWidth::mm58, "1d763000 3000 2000"}}) {
        // With the default nonAsciiText, unlike the UTF-8 generator next to it, a line with
        // characters outside printable ASCII is sent as an image.
        const TicketFormat imageFormat{.paper = paper.paper};
        SCOPED_TRACE(imageFormat.columns());
        TicketGenerator images(imageFormat);
        TicketGenerator texts({.paper = paper.paper, .nonAsciiText = NonAsciiText::utf8});

        // Printable ASCII, typographic marks that become ASCII, and the empty line stay text.
        for (const QString& line :
             {QStringLiteral("Total  Rs.10.00 ~"), QStringLiteral("’´»•"), QString()}) {
            // Both generators get the same calls in the same order, so their remembered styles
            // stay in step and their output can match byte for byte.
            EXPECT_EQ(images.textLine(line, centeredBold), texts.textLine(line, centeredBold));
        }

        const QByteArray rupee = images.textLine(QStringLiteral("Total ₹10"), leftRegular);
        EXPECT_EQ(rupee.left(8).toHex(' '), fromHex(paper.header).toHex(' '));
        // After the header come the image rows, each one byte per eight dots of paper width, with
        // nothing else following.
        EXPECT_EQ(rupee.size(), 8 + imageFormat.dots() / 8 * TextLineRaster::lineDots);
        const std::vector<printingtest::RasterImage> found = printingtest::rasterImages(rupee);
        ASSERT_EQ(found.size(), 1u);
        // The image equals the raster drawn with the default style, so leftRegular adds nothing to
        // the picture.
        EXPECT_EQ(found.front().image,
                  TextLineRaster(imageFormat.columns()).draw(QStringLiteral("Total ₹10"), {}));

        // The image leaves the printer's text style alone: the next line still changes it.
        EXPECT_EQ(images.textLine(QStringLiteral("B"), leftRegular).toHex(' '),
                  fromHex("1b240000 1b6130 1b4500 1c2e 42 0a").toHex(' '));
        // A control character is outside printable ASCII too.
        EXPECT_TRUE(images.textLine(QStringLiteral("a\x7f")).startsWith("\x1d\x76\x30"));
    }
}
