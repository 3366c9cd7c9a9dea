/*
 * Checks the bytes of the printer test ticket. At the default format they must match a reference
 * ticket exactly. On 58 mm paper no line may exceed 32 columns, long names are folded or cut, and
 * a name outside ASCII is printed as a raster image of its line while the rest stays text. The
 * fixture fixes the time zone and the instant, so the printed timestamp is stable.
 */
#include "escpos/text_line_raster.h"
#include "printing/printing_test_support.h"
#include "printing/raster_images.h"
#include "printing/tickets/test_ticket_builder.h"
#include "virtual_printer/escpos_text.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

const PrinterSetupDevice counter{
    .name = "Counter", .type = PrinterKind::network, .address = "127.0.0.1"};

class TestTicketBuilderTest : public ::testing::Test {
protected:
    QByteArray build(const PrinterSetupDevice& printer, TicketFormat format) const
    {
        return TestTicketBuilder().build(printer, now, format);
    }

    // Holds the zone for the fixture's lifetime. `now` is 08:35:09 UTC, and with the zone 5h30
    // ahead the ticket prints 14:05:09.
    ScopedTimeZone zone{"Asia/Kolkata"};
    const Instant now = Instant(sys_days(2026y / 3 / 7) + 8h + 35min + 9s);
};

} // namespace

TEST_F(TestTicketBuilderTest, FitsThePaperAndKeepsTheEightyMillimetreBytes)
{
    // An empty format means the defaults, and the test's name says they are the 80 mm bytes the
    // reference ticket holds.
    const QByteArray wide = build(counter, {});
    EXPECT_EQ(
        wide.toHex(' '),
        printingtest::expectedTestTicket("Counter", "Network", "2026-03-07 14:05:09").toHex(' '));

    // On 58 mm paper a line longer than 32 columns is folded at its last space that fits, or
    // cut where no space does.
    PrinterSetupDevice longName = counter;
    longName.name = QStringLiteral("Kitchen printer by the back door");
    PrinterSetupDevice oneWord = counter;
    oneWord.name = QString(40, QLatin1Char('X'));
    for (const PrinterSetupDevice& printer : {counter, longName, oneWord}) {
        SCOPED_TRACE(printer.name.toStdString());
        const QStringList lines = escpostext::render(build(printer, {.paper = PaperWidth::mm58}));
        for (const QString& line : lines) {
            // `mid(3)` drops the three-character style prefix that every rendered line starts
            // with, leaving only the printed text to measure.
            EXPECT_LE(line.mid(3).size(), 32) << line.toStdString();
        }
        EXPECT_TRUE(lines.contains("L |Test print completed"));
        EXPECT_TRUE(lines.contains("L |successfully."));
    }
    const QStringList folded = escpostext::render(build(longName, {.paper = PaperWidth::mm58}));
    // The 11 columns of "Printer  : " plus "Kitchen printer by" make 29; adding " the" would make
    // 33, past the 32-column limit, so the fold falls there.
    EXPECT_TRUE(folded.contains("L |Printer  : Kitchen printer by"));
    EXPECT_TRUE(folded.contains("L |the back door"));
    const QStringList cut = escpostext::render(build(oneWord, {.paper = PaperWidth::mm58}));
    EXPECT_TRUE(cut.contains("L |Printer  :"));
    // The 40 X's hold no space, so after the label line they are cut into 32 columns and then the
    // remaining 8.
    EXPECT_TRUE(cut.contains("L |" + QString(32, QLatin1Char('X'))));
    EXPECT_TRUE(cut.contains("L |" + QString(8, QLatin1Char('X'))));
}

TEST_F(TestTicketBuilderTest, ANameOutsideAsciiPrintsAsAnImageOfItsLine)
{
    PrinterSetupDevice cafe = counter;
    cafe.name = QStringLiteral("Café ₹");

    const QByteArray ticket = build(cafe, {});
    const std::vector<printingtest::RasterImage> images = printingtest::rasterImages(ticket);
    // Exactly one image: only the non-ASCII line is rasterised.
    ASSERT_EQ(images.size(), 1u);
    // 48 columns, matching the default paper width used here.
    EXPECT_EQ(images.front().image,
              TextLineRaster(48).draw(QStringLiteral("Printer  : Café ₹"), {}));

    // The rest of the ticket is the text ticket without that line.
    QByteArray withoutImage = ticket;
    // The image takes an 8-byte header plus one 72-byte row (576 dots) for each of the line's dot
    // rows; removing those bytes leaves only the text around it.
    withoutImage.remove(images.front().offset, 8 + 72 * TextLineRaster::lineDots);
    // The same ticket built with UTF-8 text; its printer line is removed by the byte length of the
    // given literal, so both tickets should then match.
    QByteArray text = build(cafe, {.nonAsciiText = NonAsciiText::utf8});
    text.remove(text.indexOf("Printer  : "), QByteArray("Printer  : Caf\xe9 \xb9\n").size());
    EXPECT_EQ(withoutImage.toHex(' '), text.toHex(' '));
}
