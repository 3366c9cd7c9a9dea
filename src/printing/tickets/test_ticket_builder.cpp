/*
 * Builds the test-print ticket by writing command bytes and text lines straight into one byte
 * array. TestTicket remembers the style that build passes with each command. A line drawn as an
 * image, on a format that asks for images, then takes the same alignment and weight as the
 * printer's own text. Every text line is first folded at the format's columns.
 */
#include "printing/tickets/test_ticket_builder.h"

#include "escpos/text_line_raster.h"
#include "escpos/ticket_generator.h"
#include "shared/time/time_text.h"

#include <QStringList>

#include <initializer_list>
#include <iterator>

namespace {

// Pieces of at most `columns` characters, each ended at the last space that fits when there is
// one.
QStringList fold(const QString& text, int columns)
{
    QStringList pieces;
    // Working in UTF-32 makes every count a code point, as in tickettext.
    std::u32string rest = text.toStdU32String();
    const auto width = static_cast<std::size_t>(columns);
    while (rest.size() > width) {
        const std::size_t space = rest.rfind(U' ', width);
        // At 4 columns, "ab cd ef" has its last fitting space at index 2, so "ab" goes out and
        // that space is dropped; "cd" follows and "ef" is the last piece. With no space, or one
        // only at index 0, the piece is cut at exactly 4 characters and nothing is dropped.
        const std::size_t end = space == std::u32string::npos || space == 0 ? width : space;
        pieces << QString::fromStdU32String(rest.substr(0, end));
        rest.erase(0, space == end ? end + 1 : end);
    }
    pieces << QString::fromStdU32String(rest);
    return pieces;
}

// The ticket's bytes, line by line, in the style the printer is left in.
class TestTicket {
public:
    explicit TestTicket(TicketFormat format)
        : _format(format)
        , _raster(format.columns())
    {
    }

    void commands(std::initializer_list<char> bytes, TicketStyle style)
    {
        _bytes.append(std::data(bytes), static_cast<qsizetype>(bytes.size()));
        // Later lines are drawn in this style when they become images.
        _style = style;
    }

    void line(const QString& text)
    {
        // A piece becomes a raster image when the format asks for images and the piece is not
        // printable ASCII. Any other piece goes out as the low byte of each UTF-16 unit, followed
        // by a newline.
        for (const QString& piece : fold(text, _format.columns())) {
            if (_format.nonAsciiText == NonAsciiText::image &&
                !TicketGenerator::isPrintableAscii(piece)) {
                _bytes += TicketGenerator::rasterImage(_raster.draw(piece, _style));
                continue;
            }
            for (const QChar character : piece) {
                _bytes.append(static_cast<char>(character.unicode() & 0xFF));
            }
            _bytes.append('\n');
        }
    }

    QByteArray bytes() const { return _bytes; }

private:
    TicketFormat _format;
    TextLineRaster _raster;
    TicketStyle _style;
    QByteArray _bytes;
};

} // namespace

QByteArray TestTicketBuilder::build(const PrinterSetupDevice& printer, Instant now,
                                    TicketFormat format) const
{
    constexpr TicketStyle centeredBold{.align = TicketAlign::center, .bold = true};
    constexpr TicketStyle centered{.align = TicketAlign::center};
    constexpr TicketStyle left{};
    // The rule is 32 dashes whatever the format: it fills a 32-column line exactly and is shorter
    // than a wider paper's line.
    const QString rule(32, QLatin1Char('-'));

    TestTicket ticket(format);
    ticket.commands({0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1B, 0x45, 0x01}, centeredBold);
    ticket.line(QStringLiteral("TILLORA"));
    ticket.commands({0x1B, 0x45, 0x00}, centered);
    ticket.line(QStringLiteral("TEST PRINT"));
    ticket.line(rule);
    ticket.commands({0x1B, 0x61, 0x00}, left);
    ticket.line(QStringLiteral("Printer  : ") + printer.name);
    ticket.line(QStringLiteral("Interface: ") + printer.interfaceLabel());
    ticket.line(QStringLiteral("Time     : ") + timetext::formatLocal(now, "%Y-%m-%d %H:%M:%S"));
    ticket.line(rule);
    ticket.line(QStringLiteral("Connection OK"));
    ticket.line(QStringLiteral("Test print completed successfully."));
    ticket.line(rule);
    ticket.commands({0x1B, 0x61, 0x01}, centered);
    ticket.line(QStringLiteral("Thank you"));
    ticket.commands({0x1B, 0x64, 0x03, 0x1D, 0x56, 0x00}, centered);
    return ticket.bytes();
}
