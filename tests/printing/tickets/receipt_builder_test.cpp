/*
 * Tests the receipt builder by turning its ESC/POS bytes back into text lines with
 * escpostext::render and comparing whole receipts. Each rendered line carries an alignment and
 * bold tag. The tests cover the 48- or 32-column grid picked by paper width, wrapping of long item
 * names, the tax and payment sections, the cash drawer pulse and the printer-side QR code. A UTF-8
 * ticket format is the default here so non-ASCII names stay readable as text. One test instead
 * checks that the default format sends those lines as raster images drawn by TextLineRaster. The
 * fixture pins the time zone because dates and times print as local time.
 */
#include "escpos/text_line_raster.h"
#include "escpos/ticket_generator.h"
#include "printing/raster_images.h"
#include "printing/tickets/receipt_builder.h"
#include "support/scoped_time_zone.h"
#include "virtual_printer/escpos_text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace std::chrono;

// Local times are printed; the tests run in Kolkata (UTC+05:30).
Instant kolkata(sys_days day, hours hour, minutes minute)
{
    // Subtracting the offset turns wall-clock time into the UTC instant. For example, 9h 30min
    // becomes 4:00 UTC, which prints as 09:30 under the fixture's zone.
    return Instant(day + hour + minute - hours(5) - minutes(30));
}

// A small sale reused by many tests. Its bill amounts are fixed rather than computed from the
// items, so changing items or the tax rate still prints the same subtotal, tax and total.
ReceiptModel receiptWith(QList<ReceiptItemModel> items)
{
    return ReceiptModel{
        .shop = {.shopName = "Tillora", .thankYouNote = "Thank you. Visit again"},
        .orderNumber = 1,
        .createdAt = kolkata(2026y / 1 / 2, 9h, 30min),
        .items = std::move(items),
        .bill = {.subtotal = 8.2,
                 .taxEnabled = true,
                 .taxPercentage = 18,
                 .taxAmount = 1.8,
                 .totalAmount = 10},
    };
}

// Text outside ASCII goes out as UTF-8 here, so every line reads back as text.
constexpr TicketFormat utf8Text{.nonAsciiText = NonAsciiText::utf8};

// Builds with a fresh builder and renders each line as an alignment letter (L or C), a B when
// bold, a bar, then the text.
QStringList rendered(const ReceiptModel& receipt, TicketFormat format = utf8Text)
{
    return escpostext::render(ReceiptBuilder().build(receipt, format));
}

class ReceiptBuilderTest : public ::testing::Test {
protected:
    // Held for the whole test so every build formats times in the same zone.
    ScopedTimeZone zone{"Asia/Kolkata"};
};

} // namespace

// Runs of spaces, tabs and newlines in shop texts collapse to single spaces and are trimmed, and
// the phone gains a Phone: prefix.
TEST_F(ReceiptBuilderTest, LaysOutASaleOnTheFortyEightColumnGrid)
{
    const ReceiptModel receipt{
        .shop = {.shopName = "Tavrin  Corner\tStore",
                 .shopAddress = "12 Market Road,\n  Pune",
                 .shopMobile = " 98765 43210 ",
                 .thankYouNote = "Thank you. Visit again"},
        .orderNumber = 42,
        .createdAt = kolkata(2026y / 3 / 7, 14h, 5min),
        .items = {{"Masala Chai", 2, 40.0},
                  {"Chocolate-Chips Oatmeal-Cookies", 1, 120.0},
                  {QString(50, QLatin1Char('X')), 3, 7.5},
                  {"Salt", 1234567, 1234567.0},
                  {"Green tea 🍵 हरी चाय", 1, 35.5},
                  {"Paneer\tTikka\nRoll", 2, 199.99}},
        .bill = {.subtotal = 1604.5,
                 .taxEnabled = true,
                 .taxPercentage = 2.5,
                 .taxAmount = 40.1,
                 .totalAmount = 1644.6},
    };

    // The order header is centred in 48 columns: Ord#42 gets 21 spaces on each side. A name of up
    // to 24 columns shares its line with the quantity and price. A longer name wraps at a space
    // when it has one and mid-word when it has none: 50 X's become 24, 24 and 2. The quantity and
    // price then go on a line of their own. Tabs and newlines inside names become spaces.
    const QStringList expected{
        "-- reset --",
        "CB|Tavrin Corner Store",
        "C |12 Market Road, Pune",
        "C |Phone: 98765 43210",
        "L |                     Ord#42                     ",
        "L |               07/03/2026   14:05               ",
        "L |------------------------------------------------",
        "LB|Item                     Qty               Price",
        "L |------------------------------------------------",
        "L |Masala Chai               2             Rs.40.00",
        "L |Chocolate-Chips",
        "L |Oatmeal-Cookies",
        "L |                          1            Rs.120.00",
        "L |XXXXXXXXXXXXXXXXXXXXXXXX",
        "L |XXXXXXXXXXXXXXXXXXXXXXXX",
        "L |XX",
        "L |                          3              Rs.7.50",
        "L |Salt                    123456     Rs.1234567.00",
        "L |Green tea 🍵 हरी चाय       1             Rs.35.50",
        "L |Paneer Tikka Roll         2            Rs.199.99",
        "L |------------------------------------------------",
        "L |Subtotal                              Rs.1604.50",
        "L |Tax (2.5%)                              Rs.40.10",
        "L |------------------------------------------------",
        "LB|Total                                 Rs.1644.60",
        "L |------------------------------------------------",
        "C |Thank you. Visit again",
        "L |------------------------------------------------",
        "-- feed 3 --",
        "L |",
        "L |",
        "L |",
        "L |",
        "L |",
        "-- cut --",
    };
    EXPECT_EQ(rendered(receipt), expected);
}

// A blank phone drops the phone line. A duplicate adds a bold, centred banner padded to all 48
// columns, followed by a rule. With tax off, both the subtotal and tax lines go, so the rule after
// the items leads straight to the total.
TEST_F(ReceiptBuilderTest, DuplicateWithoutTaxShowsTheBannerAndGoesStraightToTheTotal)
{
    ReceiptModel receipt = receiptWith({{"Tea", 1, 10}});
    receipt.orderNumber = 7;
    receipt.createdAt = kolkata(2025y / 12 / 31, 23h, 59min);
    receipt.shop.shopMobile = "  ";
    receipt.bill.taxEnabled = false;
    receipt.isDuplicate = true;

    // Ord#7 has odd padding: 48 minus 5 leaves 43 columns, split as 21 on the left and 22 on the
    // right.
    const QStringList expected{
        "-- reset --",
        "CB|Tillora",
        "CB|             *** DUPLICATE BILL ***             ",
        "L |------------------------------------------------",
        "L |                     Ord#7                      ",
        "L |               31/12/2025   23:59               ",
        "L |------------------------------------------------",
        "LB|Item                     Qty               Price",
        "L |------------------------------------------------",
        "L |Tea                       1             Rs.10.00",
        "L |------------------------------------------------",
        "LB|Total                                   Rs.10.00",
        "L |------------------------------------------------",
        "C |Thank you. Visit again",
        "L |------------------------------------------------",
        "-- feed 3 --",
        "L |",
        "L |",
        "L |",
        "L |",
        "L |",
        "-- cut --",
    };
    EXPECT_EQ(rendered(receipt), expected);
}

TEST_F(ReceiptBuilderTest, TaxLabelShowsWholeRatesWithoutDecimals)
{
    // Whole rates print with no decimals, and fractional rates keep just their own digits. The
    // amount stays Rs.1.80 for every rate because it comes from the fixed bill; the gap before it
    // shrinks so the line stays 48 wide.
    const std::pair<double, const char*> rates[] = {
        {18, "L |Tax (18%)                                Rs.1.80"},
        {2.5, "L |Tax (2.5%)                               Rs.1.80"},
        {0.125, "L |Tax (0.125%)                             Rs.1.80"},
    };
    for (const auto& [rate, line] : rates) {
        SCOPED_TRACE(rate);
        ReceiptModel receipt = receiptWith({{"Tea", 1, 10}});
        receipt.bill.taxPercentage = rate;
        const QStringList lines = rendered(receipt);
        // The tax line is found by prefix, and the ASSERT_NE below stops the test before end()
        // could be dereferenced.
        const auto taxLine = std::find_if(lines.begin(), lines.end(), [](const QString& text) {
            return text.startsWith(QStringLiteral("L |Tax ("));
        });
        ASSERT_NE(taxLine, lines.end());
        EXPECT_EQ(*taxLine, QString::fromUtf8(line));
    }
}

TEST_F(ReceiptBuilderTest, EveryItemLineFillsTheGridExactly)
{
    // Wide emoji, CJK text, a tab, a negative quantity and price, and an eleven-digit price all
    // stress the column arithmetic.
    const QList<ReceiptItemModel> items{
        {"🍵🍵🍵🍵🍵🍵🍵🍵🍵🍵🍵🍵🍵🍵🍵🍵🍵🍵🍵🍵🍵🍵🍵🍵🍵🍵", 1, 1},
        {"日本語の商品名 とても長い名前です", 12, 99999999999.99},
        {"Tab\there", -2, -5},
    };
    // Only lines holding a price are checked; wrapped name-only lines are shorter by design.
    for (const QString& line : rendered(receiptWith(items))) {
        if (line.startsWith(QStringLiteral("L |")) && line.contains(QStringLiteral("Rs."))) {
            SCOPED_TRACE(line.toStdString());
            // Width is counted in code points after the three-character tag. Each 🍵 is one code
            // point but two UTF-16 units, so QString::size would overcount.
            EXPECT_EQ(line.mid(3).toStdU32String().size(), 48u);
        }
    }
}

TEST_F(ReceiptBuilderTest, LaysOutASaleOnTheThirtyTwoColumnGrid)
{
    // On 58 mm paper the grid is 32 columns and the name column narrows. Paneer Tikka Roll, 17
    // characters and on one line at 48 columns, now wraps after Tikka.
    const ReceiptModel receipt{
        .shop = {.shopName = "Tavrin Corner Store",
                 .shopAddress = "12 Market Road, Pune",
                 .shopMobile = "98765 43210",
                 .thankYouNote = "Thank you. Visit again"},
        .orderNumber = 42,
        .createdAt = kolkata(2026y / 3 / 7, 14h, 5min),
        .items = {{"Masala Chai", 2, 40.0},
                  {"Chocolate-Chips Oatmeal-Cookies", 1, 120.0},
                  {"Paneer Tikka Roll", 2, 399.98}},
        .bill = {.subtotal = 580,
                 .taxEnabled = true,
                 .taxPercentage = 2.5,
                 .taxAmount = 14.5,
                 .totalAmount = 594.5},
    };

    const QStringList expected{
        "-- reset --",
        "CB|Tavrin Corner Store",
        "C |12 Market Road, Pune",
        "C |Phone: 98765 43210",
        "L |             Ord#42             ",
        "L |       07/03/2026   14:05       ",
        "L |--------------------------------",
        "LB|Item            Qty        Price",
        "L |--------------------------------",
        "L |Masala Chai      2      Rs.40.00",
        "L |Chocolate-Chips",
        "L |Oatmeal-Cookies",
        "L |                 1     Rs.120.00",
        "L |Paneer Tikka",
        "L |Roll",
        "L |                 2     Rs.399.98",
        "L |--------------------------------",
        "L |Subtotal               Rs.580.00",
        "L |Tax (2.5%)              Rs.14.50",
        "L |--------------------------------",
        "LB|Total                  Rs.594.50",
        "L |--------------------------------",
        "C |Thank you. Visit again",
        "L |--------------------------------",
        "-- feed 3 --",
        "L |",
        "L |",
        "L |",
        "L |",
        "L |",
        "-- cut --",
    };
    EXPECT_EQ(rendered(receipt, {.paper = PaperWidth::mm58}), expected);
}

TEST_F(ReceiptBuilderTest, LinesOutsideAsciiAreSentAsImagesOfTheTextLine)
{
    const QStringList names{"मसाला चाय", "தேநீர்", "奶茶", "🍵"};
    // The expected images are drawn with the installed fonts, so a machine missing a glyph skips
    // this test rather than failing it.
    const QString uncovered = printingtest::firstUncovered(names);
    if (!uncovered.isEmpty()) {
        GTEST_SKIP() << "No installed font draws \"" << uncovered.toStdString()
                     << "\"; install fonts-noto-core, fonts-noto-cjk and fonts-symbola";
    }
    // Only the item names are non-ASCII; every other line of the receipt stays ASCII.
    ReceiptModel receipt = receiptWith({});
    for (const QString& name : names) {
        receipt.items << ReceiptItemModel{name, 2, 40};
    }

    for (const PaperWidth paper : {PaperWidth::mm80, PaperWidth::mm58}) {
        // This is the default format, which sends non-ASCII lines as images. The UTF-8 rendering
        // of the same receipt is built alongside to give the text each image should show.
        const TicketFormat format{.paper = paper};
        SCOPED_TRACE(format.columns());
        const QByteArray ticket = ReceiptBuilder().build(receipt, format);
        const QStringList asText =
            rendered(receipt, {.paper = paper, .nonAsciiText = NonAsciiText::utf8});
        const std::vector<printingtest::RasterImage> images = printingtest::rasterImages(ticket);
        // There is one image per non-ASCII item line, in order, so images[index] lines up with
        // names[index].
        ASSERT_EQ(images.size(), std::size_t(names.size()));

        // Each image is the line that would have printed as text, drawn as the printer would.
        const TextLineRaster raster(format.columns());
        for (qsizetype index = 0; index < names.size(); ++index) {
            const printingtest::RasterImage& image = images[std::size_t(index)];
            SCOPED_TRACE(names[index].toStdString());
            EXPECT_EQ(image.mode, 0);
            // rowBytes is bytes per raster row, and times 8 gives the row width in dots, which
            // must equal the paper's dot width.
            EXPECT_EQ(image.rowBytes * 8, format.dots());
            EXPECT_EQ(image.rows, TextLineRaster::lineDots);
            const auto line = std::find_if(asText.begin(), asText.end(), [&](const QString& text) {
                return text.startsWith(QStringLiteral("L |") + names[index]);
            });
            ASSERT_NE(line, asText.end());
            // mid(3) drops the tag so the drawing covers the full 48- or 32-column line, padding
            // included.
            const QImage expected = raster.draw(line->mid(3), {});
            EXPECT_EQ(image.image, expected);
            // Equality alone would pass if both drawings came out empty for a missing glyph. The
            // half of the line where the name sits must therefore score above 20 by inkBetween.
            EXPECT_GT(printingtest::inkBetween(image.image, 0, format.dots() / 2), 20)
                << "the name's half of the line is blank";
        }

        // Every other line stays text, exactly as before.
        QByteArray withoutImages = ticket;
        // Images are removed from last to first so earlier offsets stay valid. Each removal spans
        // an 8-byte header plus rowBytes times rows of data.
        for (auto image = images.rbegin(); image != images.rend(); ++image) {
            withoutImages.remove(image->offset, 8 + qsizetype(image->rowBytes) * image->rows);
        }
        // Dropping the name lines from the UTF-8 rendering leaves exactly the lines the stripped
        // ticket should still render as text.
        QStringList textLines = asText;
        textLines.removeIf([&](const QString& text) {
            return std::any_of(names.begin(), names.end(), [&](const QString& name) {
                return text.startsWith(QStringLiteral("L |") + name);
            });
        });
        EXPECT_EQ(escpostext::render(withoutImages), textLines);
    }
}

namespace {

ReceiptModel paidReceipt(std::optional<Payment> payment)
{
    ReceiptModel receipt = receiptWith({{"Tea", 1, 65.49}});
    // No tax is set, so the total follows the item rule directly and the payment lines come right
    // after it.
    receipt.bill = {.subtotal = 65.49, .totalAmount = 65.49};
    receipt.payment = std::move(payment);
    return receipt;
}

// The lines from the total to the cut.
QStringList tailFromTotal(const QStringList& lines)
{
    // With no total line, total is end() and an empty list comes back; callers check the size
    // before slicing.
    const auto total = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("LB|Total"));
    });
    return QStringList(total, lines.end());
}

// The pin-2 drawer prefix, compared byte for byte. The explicit length of 5 keeps the embedded
// zero byte, which the const char* constructor alone would stop at.
const QByteArray drawerPinTwo("\x1B\x70\x00\x19\xFA", 5);

} // namespace

TEST_F(ReceiptBuilderTest, ACashSaleOpensTheDrawerFirstAndShowsWhatWasReceived)
{
    // UTF-8 text plus a drawer pin, so the drawer pulse and the payment lines can be checked on
    // one ticket.
    TicketFormat format = utf8Text;
    format.drawer = CashDrawer::pin2;
    const ReceiptModel receipt = paidReceipt(Payment::cash(100, 65.49));
    const QByteArray bytes = ReceiptBuilder().build(receipt, format);

    // The drawer pulse goes out before the reset, so it opens as soon as printing starts.
    EXPECT_TRUE(bytes.startsWith(drawerPinTwo + "\x1B@"));
    // The cash block sits between rules after the total. Change is received minus total: 100 -
    // 65.49 = 34.51.
    const QStringList expected{
        "[drawer pin 2]",
        "-- reset --",
        "CB|Tillora",
        "L |                     Ord#1                      ",
        "L |               02/01/2026   09:30               ",
        "L |------------------------------------------------",
        "LB|Item                     Qty               Price",
        "L |------------------------------------------------",
        "L |Tea                       1             Rs.65.49",
        "L |------------------------------------------------",
        "LB|Total                                   Rs.65.49",
        "L |------------------------------------------------",
        "L |Paid by Cash",
        "L |Received                               Rs.100.00",
        "L |Change                                  Rs.34.51",
        "L |------------------------------------------------",
        "C |Thank you. Visit again",
        "L |------------------------------------------------",
        "-- feed 3 --",
        "L |",
        "L |",
        "L |",
        "L |",
        "L |",
        "-- cut --",
    };
    EXPECT_EQ(escpostext::render(bytes), expected);

    // Pin 5 is m = 1; a reprint and any other method leave the drawer shut.
    format.drawer = CashDrawer::pin5;
    EXPECT_TRUE(ReceiptBuilder().build(receipt, format).startsWith(QByteArray("\x1B\x70\x01\x19\xFA\x1B@", 7)));
    // A reprint starts with the reset and no drawer pulse, even though the payment is cash and a
    // pin is set.
    ReceiptModel duplicate = receipt;
    duplicate.isDuplicate = true;
    EXPECT_TRUE(ReceiptBuilder().build(duplicate, format).startsWith("\x1B@"));
    EXPECT_TRUE(ReceiptBuilder()
                    .build(paidReceipt(Payment::by(PaymentMethod::card)), format)
                    .startsWith("\x1B@"));
}

TEST_F(ReceiptBuilderTest, OtherMethodsPrintOnlyHowTheBillWasPaid)
{
    // The 32-column grid with a drawer pin set, to show that only cash triggers the pulse.
    TicketFormat narrow = utf8Text;
    narrow.paper = PaperWidth::mm58;
    narrow.drawer = CashDrawer::pin2;
    for (const auto& [method, line] : {std::pair{PaymentMethod::card, "L |Paid by Card"},
                                       std::pair{PaymentMethod::upi, "L |Paid by UPI"},
                                       std::pair{PaymentMethod::other, "L |Paid by Other"}}) {
        const QStringList tail = tailFromTotal(rendered(paidReceipt(Payment::by(method)), narrow));
        ASSERT_GE(tail.size(), 4);
        // Each non-cash method adds one Paid by line between rules right after the total; upi
        // prints in capitals.
        EXPECT_EQ(tail.mid(0, 4), (QStringList{"LB|Total                   Rs.65.49",
                                               "L |--------------------------------", line,
                                               "L |--------------------------------"}));
    }
    // Cash lines fill the narrow paper too.
    const QStringList cash = tailFromTotal(rendered(paidReceipt(Payment::cash(2000, 65.49)), narrow));
    EXPECT_EQ(cash.mid(3, 2), (QStringList{"L |Received              Rs.2000.00",
                                           "L |Change                Rs.1934.51"}));
}

TEST_F(ReceiptBuilderTest, TheUpiQrCodeIsPrintedByThePrinterBetweenItsCaptions)
{
    // A UPI payment with a link and an ID gets a QR code plus captions; the link itself is not
    // printed as text.
    ReceiptModel receipt = paidReceipt(Payment::by(PaymentMethod::upi));
    const QString link = QStringLiteral("upi://pay?pa=corner@bank&pn=Corner&am=65.49&cu=INR");
    receipt.upiLink = link;
    receipt.upiId = QStringLiteral("corner@bank");
    const QByteArray bytes = ReceiptBuilder().build(receipt, utf8Text);

    const QByteArray data = link.toUtf8();
    // The stored length counts the link's bytes plus 3 and goes out low byte first. This 50-byte
    // link gives 53 and then 0.
    const int stored = static_cast<int>(data.size()) + 3;
    // Adjacent literals end each \x escape, so the digit or letter after \x00 is not swallowed
    // into the escape.
    const QByteArray qrCode =
        QByteArray("\x1D(k\x04\x00" "1A2\x00", 9) + QByteArray("\x1D(k\x03\x00" "1C\x06", 8) +
        QByteArray("\x1D(k\x03\x00" "1E1", 8) + QByteArray("\x1D(k", 3) +
        char(stored & 0xFF) + char(stored >> 8) + "1P0" + data +
        QByteArray("\x1D(k\x03\x00" "1Q0", 8);
    // The commands may sit anywhere in the ticket, so the test checks for containment rather than
    // a position.
    EXPECT_TRUE(bytes.contains(qrCode));

    // The renderer shows the QR as a bracketed link, placed between the Scan to pay caption and
    // the UPI ID.
    const QStringList tail = tailFromTotal(escpostext::render(bytes));
    ASSERT_GE(tail.size(), 8);
    EXPECT_EQ(tail.mid(0, 8),
              (QStringList{"LB|Total                                   Rs.65.49",
                           "L |------------------------------------------------",
                           "L |Paid by UPI", "L |------------------------------------------------",
                           "C |Scan to pay", "[QR: " + link + "]", "C |corner@bank",
                           "L |------------------------------------------------"}));
}
