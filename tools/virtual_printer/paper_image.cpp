/*
 * Draws ESC/POS bytes as a picture of the printed paper, with one pixel per dot. print walks the
 * bytes with escpostext::commandLength and gathers plain bytes. At each command it hands the
 * gathered bytes to a Paper as text, then passes style, feed, image and cut commands on to it.
 * Paper keeps the line being filled and a list of white strips, one for each fed line, image or
 * cut mark; finish stacks the strips into one image of the paper's width. Other commands draw
 * nothing, and a command cut short at the end stops the drawing.
 */
#include "virtual_printer/paper_image.h"

#include "virtual_printer/escpos_text.h"

#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace escpospaper {
namespace {

// A plain text line takes 24 + 6 = 30 dots of height; at 576 dots the paper holds 48 normal cells
// per line.
constexpr int cellWidth = 12;
constexpr int cellHeight = 24;
constexpr int lineGap = 6;
constexpr int cutMarkHeight = 24;
using escpostext::byteAt;
using escpostext::esc;
using escpostext::gs;
using escpostext::lf;

// A monospace face whose characters fit the printer's cell.
QFont cellFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    // A thermal head prints dots or nothing.
    font.setStyleStrategy(QFont::NoAntialias);
    // Starts at the cell's height and shrinks one pixel at a time until 'M' fits 12 dots across,
    // but never goes below 6.
    int pixelSize = cellHeight;
    font.setPixelSize(pixelSize);
    while (pixelSize > 6 && QFontMetrics(font).horizontalAdvance(QLatin1Char('M')) > cellWidth) {
        font.setPixelSize(--pixelSize);
    }
    return font;
}

// Each character keeps the style it was added with, so bold or size changes in mid-line apply
// character by character.
struct Glyph {
    char32_t character;
    bool bold;
    int widthScale;
    int heightScale;
};

// The decoded raster image of a GS v 0 command, one pixel per dot, ink black.
QImage rasterImage(const QByteArray& command)
{
    const escpostext::RasterSize size = escpostext::rasterSize(command, 0);
    // In Format_Mono, index 1 is black and the high bit of each byte is the leftmost pixel, so the
    // raw row bytes map dot for dot with set bits as ink.
    QImage image(size.bytesPerRow * 8, size.rows, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    const char* rows = command.constData() + escpostext::rasterHeaderLength;
    for (int row = 0; row < size.rows; ++row) {
        std::copy_n(rows + qsizetype(row) * size.bytesPerRow, size.bytesPerRow,
                    image.scanLine(row));
    }
    // By default scaled ignores the aspect ratio and does not smooth, so each dot becomes a 2-wide
    // or 2-tall block with no grey.
    return image.scaled(image.width() * (size.doubleWidth ? 2 : 1),
                        image.height() * (size.doubleHeight ? 2 : 1));
}

// The printer's state while it works through the bytes: the line being filled, its style, and
// the strips of paper printed so far.
class Paper {
public:
    explicit Paper(int dots)
        : _dots(dots)
        , _font(cellFont())
    {
    }

    void reset()
    {
        // Pending glyphs are not flushed, so a reset changes only the alignment of a line still
        // being filled, because each glyph keeps its own style.
        _align = 0;
        _bold = false;
        _widthScale = 1;
        _heightScale = 1;
    }
    // Read only when the line is fed, so the last ESC a before the line feed decides the whole
    // line. Values other than 1 and 2 act as left.
    void align(int code) { _align = code >= '0' ? code - '0' : code; }
    void bold(int code) { _bold = (code & 1) != 0; }
    // GS ! n: width in the high nibble, height in the low one.
    void characterSize(int code)
    {
        // 0x11 gives width and height 2; 0x00 gives 1 and 1; 0xFF gives 16 and 16, which are
        // clamped to 8 and 8.
        _widthScale = std::clamp(((code >> 4) & 0x0F) + 1, 1, 8);
        _heightScale = std::clamp((code & 0x0F) + 1, 1, 8);
    }
    // ESC ! n: bit 3 bold, bit 4 double height, bit 5 double width.
    void printMode(int code)
    {
        // All three settings are replaced, so ESC ! 0 clears bold and any doubling.
        _bold = (code & 0x08) != 0;
        _heightScale = (code & 0x10) != 0 ? 2 : 1;
        _widthScale = (code & 0x20) != 0 ? 2 : 1;
    }

    void text(const QByteArray& bytes)
    {
        for (const char32_t character : QString::fromUtf8(bytes).toUcs4()) {
            // Wraps before a glyph that would cross the edge: at 576 dots the 49th normal
            // character starts a new line.
            if (_lineWidth() + cellWidth * _widthScale > _dots) {
                lineFeed();
            }
            _line.append(Glyph{character, _bold, _widthScale, _heightScale});
        }
    }

    void lineFeed()
    {
        // The tallest glyph sets the line's height, and the gap is added below it.
        const int height = _lineHeight();
        QImage strip = _blankStrip(height + lineGap);
        QPainter painter(&strip);
        int x = _offset(_lineWidth());
        for (const Glyph& glyph : std::as_const(_line)) {
            _drawGlyph(painter, glyph, x, height);
            x += cellWidth * glyph.widthScale;
        }
        painter.end();
        _strips.append(strip);
        _line.clear();
    }

    // The pending line is printed first; ESC d 0 therefore only ends the current line, and each
    // further line is blank.
    void feed(int lines)
    {
        if (!_line.isEmpty()) {
            lineFeed();
        }
        for (int line = 0; line < lines; ++line) {
            lineFeed();
        }
    }

    void image(const QImage& image)
    {
        if (!_line.isEmpty()) {
            lineFeed();
        }
        // Images get no gap below them, so consecutive images touch.
        QImage strip = _blankStrip(image.height());
        QPainter painter(&strip);
        painter.drawImage(_offset(image.width()), 0, image);
        painter.end();
        _strips.append(strip);
    }

    void cut()
    {
        if (!_line.isEmpty()) {
            lineFeed();
        }
        QImage strip = _blankStrip(cutMarkHeight);
        QPainter painter(&strip);
        painter.setPen(QPen(QColor(160, 160, 160), 2, Qt::DashLine));
        // A dashed grey line across the middle of the mark, so cuts can be told from ink.
        painter.drawLine(0, cutMarkHeight / 2, _dots, cutMarkHeight / 2);
        painter.end();
        _strips.append(strip);
    }

    QImage finish()
    {
        if (!_line.isEmpty()) {
            lineFeed();
        }
        int height = 0;
        for (const QImage& strip : std::as_const(_strips)) {
            height += strip.height();
        }
        // At least 1 row, so bytes that print nothing still give a valid white image.
        QImage paper = _blankStrip(std::max(height, 1));
        QPainter painter(&paper);
        int y = 0;
        for (const QImage& strip : std::as_const(_strips)) {
            painter.drawImage(0, y, strip);
            y += strip.height();
        }
        painter.end();
        return paper;
    }

private:
    QImage _blankStrip(int height) const
    {
        QImage strip(_dots, height, QImage::Format_RGB32);
        strip.fill(Qt::white);
        return strip;
    }

    int _lineWidth() const
    {
        int width = 0;
        for (const Glyph& glyph : _line) {
            width += cellWidth * glyph.widthScale;
        }
        return width;
    }

    int _lineHeight() const
    {
        // An empty line still takes the current height scale, so a bare line feed after GS ! 0x11
        // is 48 + 6 dots tall.
        int height = cellHeight * (_line.isEmpty() ? _heightScale : 1);
        for (const Glyph& glyph : _line) {
            height = std::max(height, cellHeight * glyph.heightScale);
        }
        return height;
    }

    // Where something as wide as width starts in the current alignment.
    int _offset(int width) const
    {
        // Clamping at 0 makes anything wider than the paper start at the left edge. A 64-dot image
        // on 576 dots, centred, starts at (576 - 64) / 2 = 256.
        const int room = std::max(_dots - width, 0);
        return _align == 1 ? room / 2 : _align == 2 ? room : 0;
    }

    // Glyphs sit on the line's bottom, so a double-height word and a normal one share it.
    void _drawGlyph(QPainter& painter, const Glyph& glyph, int x, int lineHeight) const
    {
        QFont font = _font;
        font.setBold(glyph.bold);
        painter.save();
        painter.setFont(font);
        painter.setPen(Qt::black);
        // Moving to the line's bottom minus the glyph's height means a normal glyph on a 48-dot
        // line is drawn from 24 down.
        painter.translate(x, lineHeight - cellHeight * glyph.heightScale);
        painter.scale(glyph.widthScale, glyph.heightScale);
        const char32_t character = glyph.character;
        painter.drawText(QRect(0, 0, cellWidth, cellHeight), Qt::AlignCenter,
                         QString::fromUcs4(&character, 1));
        painter.restore();
    }

    int _dots;
    QFont _font;
    QList<QImage> _strips;
    QList<Glyph> _line;
    int _align = 0;
    bool _bold = false;
    int _widthScale = 1;
    int _heightScale = 1;
};

} // namespace

QImage print(const QByteArray& bytes, int paperDots)
{
    Paper paper(paperDots);
    QByteArray text;
    const auto flushText = [&paper, &text] {
        paper.text(text);
        text.clear();
    };
    qsizetype position = 0;
    while (position < bytes.size()) {
        const qsizetype length = escpostext::commandLength(bytes, position);
        if (length == 0) {
            break;
        }
        const QByteArray command = bytes.mid(position, length);
        position += length;
        const int first = byteAt(command, 0);
        const int second = byteAt(command, 1);
        const int argument = byteAt(command, 2);
        // ESC, GS and every byte below 0x20, including LF, DLE and FS, count as commands; each
        // other byte is gathered as text.
        const bool isCommand = first == esc || first == gs || first < 0x20;
        if (!isCommand) {
            // Bytes of one character may be split over several steps; they are decoded together.
            text += command;
            continue;
        }
        // Gathered text goes to the paper before the command, so the command applies after it; a
        // style change here affects only the characters that follow.
        flushText();
        if (first == lf) {
            paper.lineFeed();
        } else if (first == esc && second == '@') {
            paper.reset();
        } else if (first == esc && second == 'a') {
            paper.align(argument);
        } else if (first == esc && second == 'E') {
            paper.bold(argument);
        } else if (first == esc && second == '!') {
            paper.printMode(argument);
        } else if (first == gs && second == '!') {
            paper.characterSize(argument);
        } else if (first == esc && second == 'd') {
            paper.feed(argument);
        } else if (escpostext::isRasterImage(command, 0)) {
            paper.image(rasterImage(command));
        } else if (escpostext::isCut(command, 0)) {
            paper.cut();
        }
    }
    // Text after the last command still reaches the paper and becomes the last line in finish.
    flushText();
    return paper.finish();
}

} // namespace escpospaper
