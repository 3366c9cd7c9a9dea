#include "escpos/ticket_generator.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

constexpr char esc = 0x1B;
constexpr char fs = 0x1C;
constexpr char gs = 0x1D;
constexpr char lf = 0x0A;

// Builds from an explicit length, so zero bytes such as the 0 in ESC $ 0 0 are kept rather than
// ending the array.
QByteArray command(std::initializer_list<char> bytes)
{
    return QByteArray(std::data(bytes), static_cast<qsizetype>(bytes.size()));
}

// ESC a takes its mode as the ASCII digits '0', '1' and '2'.
char alignmentCode(TicketAlign align)
{
    switch (align) {
    case TicketAlign::left:
        return 0x30;
    case TicketAlign::center:
        return 0x31;
    case TicketAlign::right:
        return 0x32;
    }
    Q_UNREACHABLE();
}

// Two-byte counts go little-endian: 576 is sent as 0x40 then 0x02.
char lowByte(int value) { return static_cast<char>(value & 0xFF); }
char highByte(int value) { return static_cast<char>((value >> 8) & 0xFF); }

// The text both text and image lines print.
QString withAsciiStandIns(QString text)
{
    return text.replace(QChar(u'’'), QLatin1Char('\''))
        .replace(QChar(u'´'), QLatin1Char('\''))
        .replace(QChar(u'»'), QLatin1Char('"'))
        .replace(QChar(u'•'), QLatin1Char('.'));
}

} // namespace

TicketGenerator::TicketGenerator(TicketFormat format)
    : _format(format)
    , _raster(format.columns())
{
}

QByteArray TicketGenerator::reset()
{
    _style = TicketStyle{};
    return command({esc, '@'});
}

bool TicketGenerator::isPrintableAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar character) { return character >= u' ' && character <= u'~'; });
}

QByteArray TicketGenerator::textLine(const QString& text, TicketStyle style)
{
    const QString printed = withAsciiStandIns(text);
    if (_format.nonAsciiText == NonAsciiText::image && !isPrintableAscii(printed)) {
        // The image carries its own alignment and weight; the printer's text style is untouched.
        return rasterImage(_raster.draw(printed, style));
    }
    // ESC $ 0 0: start at the left margin whatever the previous line left behind.
    QByteArray bytes = command({esc, '$', 0, 0});
    if (style.align != _style.align) {
        bytes += command({esc, 'a', alignmentCode(style.align)});
    }
    if (style.bold != _style.bold) {
        bytes += command({esc, 'E', style.bold ? char(1) : char(0)});
    }
    // FS .: leave Kanji mode, which some printers start in, so UTF-8 bytes print as they are.
    bytes += command({fs, '.'});
    bytes += printed.toUtf8();
    bytes += lf;
    // Only the text path updates the remembered style, because an image line sends no alignment or
    // weight commands.
    _style = style;
    return bytes;
}

QByteArray TicketGenerator::feed() { return command({esc, 'd', 3}); }

QByteArray TicketGenerator::cut() { return QByteArray(5, lf) + command({gs, 'V', 0x30}); }

QByteArray TicketGenerator::qrCode(const QByteArray& data)
{
    // Each function is GS ( k pL pH, then cn 49 (QR code) and its function code and parameters.
    const auto function = [](char code, const QByteArray& parameters) {
        // The length counts cn and fn as well: a 10-byte payload gives parameters of 11 bytes, so
        // length 13, pL 13 and pH 0.
        const int length = static_cast<int>(parameters.size()) + 2;
        return command({gs, '(', 'k', lowByte(length), highByte(length), '1', code}) + parameters;
    };
    QByteArray bytes;
    if (_style.align != TicketAlign::center) {
        bytes += command({esc, 'a', alignmentCode(TicketAlign::center)});
        // Recording the centring makes the next left or right line send its alignment again.
        _style.align = TicketAlign::center;
    }
    bytes += function('A', command({'2', 0}));
    bytes += function('C', command({6}));
    bytes += function('E', command({'1'}));
    // The leading '0' precedes the data in the store function's parameters.
    bytes += function('P', '0' + data);
    bytes += function('Q', command({'0'}));
    return bytes;
}

QByteArray TicketGenerator::drawerPulse(CashDrawer drawer)
{
    if (drawer == CashDrawer::none) {
        return {};
    }
    return command({esc, 'p', drawer == CashDrawer::pin2 ? char(0) : char(1), 25, char(250)});
}

QByteArray TicketGenerator::rasterImage(const QImage& image)
{
    // Rounds up to whole bytes: 576 dots give 72 bytes a row, 384 give 48.
    const int rowBytes = (image.width() + 7) / 8;
    const int rows = image.height();
    QByteArray bytes = command({gs, 'v', '0', 0});
    bytes += command({lowByte(rowBytes), highByte(rowBytes), lowByte(rows), highByte(rows)});
    bytes.reserve(bytes.size() + rowBytes * rows);
    for (int y = 0; y < rows; ++y) {
        // Copies only rowBytes of each scan line, because a QImage line is padded to a multiple of
        // four bytes.
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    }
    return bytes;
}
