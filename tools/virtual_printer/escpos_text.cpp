/*
 * Splits ESC/POS bytes into commands and turns them into readable lines. commandLength decides how
 * many bytes each command or plain character spans. render walks the bytes one command at a time
 * and hands each one to a LineRenderer, which collects pending text and the current style and
 * emits finished lines. The byte helpers and the raster-header readers are also used by the paper
 * drawing code. A command cut short at the end of the bytes stops the walk, and the rest is shown
 * as hex.
 */
#include "virtual_printer/escpos_text.h"

#include <algorithm>

namespace escpostext {
namespace {

// Bytes 1B 70 become "<1B 70>".
QString hex(const QByteArray& bytes)
{
    return QLatin1Char('<') + QString::fromLatin1(bytes.toHex(' ').toUpper()) + QLatin1Char('>');
}

// Printing state: the line being filled and the style it will print in.
class LineRenderer {
public:
    // Plain text bytes arrive one at a time and are decoded only when a line is emitted, so a
    // multi-byte UTF-8 character split across steps still decodes whole.
    void text(const QByteArray& bytes) { _pending += bytes; }
    void unknown(const QByteArray& command) { _pending += hex(command).toUtf8(); }
    void align(int code)
    {
        static constexpr char tags[] = {'L', 'C', 'R'};
        // Accepts both the numbers 0 to 2 and the digits '0' to '2'. For example, '1' (49) becomes
        // 1 and so 'C'; any other value shows as '?'.
        const int index = code >= '0' ? code - '0' : code;
        _align = index >= 0 && index < 3 ? QLatin1Char(tags[index]) : QLatin1Char('?');
    }
    // Only the lowest bit counts, so 1 and '1' (49) both turn bold on, and 0 and '0' turn it off.
    void bold(int code) { _bold = (code & 1) != 0; }
    void reset()
    {
        _align = QLatin1Char('L');
        _bold = false;
        // Pending text is not flushed here, so the reset line comes before any text still waiting.
        _lines << QStringLiteral("-- reset --");
    }
    void lineFeed()
    {
        // Centred bold text "Tillora" gives "CB|Tillora"; the style is the one in force at the
        // line feed, not when the text arrived.
        _lines << QString(_align) + (_bold ? QLatin1Char('B') : QLatin1Char(' ')) +
                      QLatin1Char('|') + QString::fromUtf8(_pending);
        _pending.clear();
    }
    // Feeding and cutting print what is pending first, as a printer does.
    void marker(const QString& text)
    {
        if (!_pending.isEmpty()) {
            lineFeed();
        }
        _lines << text;
    }
    QStringList finish()
    {
        if (!_pending.isEmpty()) {
            lineFeed();
        }
        return _lines;
    }

private:
    QStringList _lines;
    QByteArray _pending;
    QChar _align = QLatin1Char('L');
    bool _bold = false;
};

} // namespace

// Returning the byte as 0 to 255, and -1 past the end, lets callers probe ahead without bounds
// checks and compare against the command constants.
int byteAt(const QByteArray& bytes, qsizetype index)
{
    return index < bytes.size() ? static_cast<unsigned char>(bytes.at(index)) : -1;
}

// Plain bytes default to a length of 1, so every byte of text becomes its own step.
qsizetype commandLength(const QByteArray& bytes, qsizetype position)
{
    qsizetype length = 1;
    switch (bytes.at(position)) {
    case esc:
        switch (byteAt(bytes, position + 1)) {
        case '$':
            length = 4;
            break;
        case 'a':
        case 'E':
        case 'd':
        case '!':
            length = 3;
            break;
        case 'p':
            length = 5;
            break;
        default:
            length = 2;
        }
        break;
    case gs:
        if (byteAt(bytes, position + 1) == 'V') {
            const int mode = byteAt(bytes, position + 2);
            // Cut modes 65 and 66 carry an extra feed-amount byte.
            length = mode == 65 || mode == 66 ? 4 : 3;
        } else if (isRasterImage(bytes, position)) {
            // An image spans its 8-byte header plus bytesPerRow times rows. For example, 8 bytes
            // by 16 rows gives 8 + 128 = 136 bytes. With the header itself cut short, a length of
            // 8 already overruns, and 0 is returned below.
            length = rasterHeaderLength;
            if (position + rasterHeaderLength <= bytes.size()) {
                const RasterSize size = rasterSize(bytes, position);
                length += qsizetype(size.bytesPerRow) * size.rows;
            }
        } else if (byteAt(bytes, position + 1) == '!') {
            length = 3;
        } else if (byteAt(bytes, position + 1) == '(' && byteAt(bytes, position + 2) == 'k') {
            // GS ( k pL pH, then pL + 256 pH bytes of the two-dimensional code's function.
            length = 5 + std::max(byteAt(bytes, position + 3), 0) +
                     256 * std::max(byteAt(bytes, position + 4), 0);
        } else {
            length = 2;
        }
        break;
    case dle:
        // A lone DLE counts as a single byte.
        length = byteAt(bytes, position + 1) == eot ? 3 : 1;
        break;
    case fs:
        length = 2;
        break;
    default:
        break;
    }
    // Missing argument bytes read as -1 and still lengthen the command. For example, ESC as the
    // last byte gets length 2, which overruns, so the result is 0.
    return position + length <= bytes.size() ? length : 0;
}

bool isCut(const QByteArray& bytes, qsizetype position)
{
    return byteAt(bytes, position) == gs && byteAt(bytes, position + 1) == 'V';
}

int statusRequestAt(const QByteArray& bytes, qsizetype position)
{
    if (byteAt(bytes, position) != dle || byteAt(bytes, position + 1) != eot) {
        return 0;
    }
    // A third byte missing past the end (-1) is reported as 0.
    return std::max(byteAt(bytes, position + 2), 0);
}

bool isRasterImage(const QByteArray& bytes, qsizetype position)
{
    return byteAt(bytes, position) == gs && byteAt(bytes, position + 1) == 'v' &&
           byteAt(bytes, position + 2) == '0';
}

// The mode's bit 0 doubles the width and bit 1 doubles the height, so mode 3 doubles both. Sizes
// are little-endian: xL 0x48 with xH 0 gives 72 bytes, which is 576 dots.
RasterSize rasterSize(const QByteArray& bytes, qsizetype position)
{
    const int mode = byteAt(bytes, position + 3);
    return RasterSize{
        .bytesPerRow = byteAt(bytes, position + 4) + 256 * byteAt(bytes, position + 5),
        .rows = byteAt(bytes, position + 6) + 256 * byteAt(bytes, position + 7),
        .doubleWidth = (mode & 1) != 0,
        .doubleHeight = (mode & 2) != 0,
    };
}

QStringList render(const QByteArray& bytes)
{
    LineRenderer printer;
    qsizetype position = 0;
    while (position < bytes.size()) {
        const qsizetype length = commandLength(bytes, position);
        if (length == 0) {
            // Everything from the truncated command on is shown as one hex run, and rendering
            // stops.
            printer.unknown(bytes.mid(position));
            break;
        }
        const QByteArray command = bytes.mid(position, length);
        const int first = byteAt(command, 0);
        const int second = byteAt(command, 1);
        // A command too short to have a third byte gets -1 here, which matches none of the
        // argument tests below.
        const int argument = byteAt(command, 2);
        if (first == lf) {
            printer.lineFeed();
        } else if (first == esc && second == '@') {
            printer.reset();
        } else if (first == esc && second == 'a') {
            printer.align(argument);
        } else if (first == esc && second == 'E') {
            printer.bold(argument);
        } else if (first == esc && second == 'p') {
            // m of 0 or '0' means pin 2; any other value shows as pin 5.
            printer.marker(QStringLiteral("[drawer pin %1]").arg(argument == 0 || argument == '0' ? 2 : 5));
        } else if (first == gs && second == '(' && argument == 'k') {
            // Of a QR code's functions only storing its data shows, as the data it holds.
            if (byteAt(command, 5) == '1' && byteAt(command, 6) == 'P') {
                printer.marker(QStringLiteral("[QR: %1]").arg(QString::fromUtf8(command.mid(8))));
            }
        } else if (first == esc && second == 'd') {
            printer.marker(QStringLiteral("-- feed %1 --").arg(argument));
        } else if (first == esc && second == '$' && argument == 0 && byteAt(command, 3) == 0) {
            // Back to the left margin: nothing to show.
        } else if (first == fs && second == '.') {
            // Kanji mode off: nothing to show.
        } else if (isRasterImage(command, 0)) {
            const RasterSize size = rasterSize(command, 0);
            // A 72-byte row at mode 1 shows as 1152 dots wide, with the rows unchanged.
            printer.marker(QStringLiteral("-- image %1x%2 --")
                               .arg(size.bytesPerRow * 8 * (size.doubleWidth ? 2 : 1))
                               .arg(size.rows * (size.doubleHeight ? 2 : 1)));
        } else if ((first == dle && second == eot) ||
                   (second == '!' && (first == esc || first == gs))) {
            // Status requests are answered, not printed; character sizes are not shown.
        } else if (isCut(command, 0)) {
            // 0, '0' and 65 are full cuts; every other mode, such as 1, '1' or 66, is partial.
            const bool full = argument == 0 || argument == '0' || argument == 65;
            printer.marker(full ? QStringLiteral("-- cut --")
                                : QStringLiteral("-- partial cut --"));
        } else if (first == esc || first == fs || first == gs) {
            // Unknown ESC, FS and GS commands go into the pending text as hex rather than onto a
            // line of their own.
            printer.unknown(command);
        } else {
            // Every other single byte joins the text, including control bytes such as CR and a DLE
            // not followed by EOT.
            printer.text(command);
        }
        position += length;
    }
    return printer.finish();
}

} // namespace escpostext
