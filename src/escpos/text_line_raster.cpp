/*
 * Renders one line of ticket text as a one-bit image for the printer. Each character owns a fixed
 * column of columnDots. Each word is drawn at its own column in a monospace font and narrowed when
 * it would run into the next word. The grey image is then thresholded to black and white.
 * Alignment is worked out from the character count, as the printer's own text mode would do, not
 * from the drawn width.
 */
#include "escpos/text_line_raster.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The printer's standard font is about 20 dots tall including descenders; the baseline leaves
// room below it for the marks of scripts that reach further down.
constexpr int fontPixels = 20;
// Drawing is translated down to this row, so y = 0 in drawText is the baseline.
constexpr int baseline = 23;
// Grey levels darker than this print black.
constexpr int threshold = 128;

QFont lineFont(bool bold)
{
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(fontPixels);
    font.setBold(bold);
    return font;
}

struct Word {
    QString text;
    int column = 0;
};

// Column is the index of the word's first character in code points, so extra spaces keep their
// gap: "ab  c" gives "ab" at 0 and "c" at 4.
std::vector<Word> wordsOf(const std::u32string& characters)
{
    std::vector<Word> words;
    for (std::size_t index = 0; index < characters.size();) {
        if (characters[index] == U' ') {
            ++index;
            continue;
        }
        // When there is no further space, find gives npos, and the min clamps the end to the
        // text's length.
        const std::size_t end = std::min(characters.find(U' ', index), characters.size());
        words.push_back({QString::fromStdU32String(characters.substr(index, end - index)),
                         static_cast<int>(index)});
        index = end;
    }
    return words;
}

// Where the printer would start the line, in dots from the left margin.
int lineStart(TicketAlign align, int lengthDots, int widthDots)
{
    // Text as long as the line or longer starts at 0 whatever the alignment. For example, centring
    // 100 dots in 384 leaves 284 spare and starts at 142.
    const int spare = std::max(widthDots - lengthDots, 0);
    switch (align) {
    case TicketAlign::left:
        return 0;
    case TicketAlign::center:
        return spare / 2;
    case TicketAlign::right:
        return spare;
    }
    Q_UNREACHABLE();
}

QImage thresholded(const QImage& grey)
{
    QImage mono(grey.size(), QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Colour index 0 is white, so only the dark pixels need to be set.
    mono.fill(0);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* source = grey.constScanLine(y);
        uchar* target = mono.scanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            if (source[x] < threshold) {
                // Format_Mono packs eight pixels into a byte, most significant bit first: x = 10
                // sets bit 0x20 of byte 1.
                target[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
            }
        }
    }
    return mono;
}

} // namespace

TextLineRaster::TextLineRaster(int columns)
    : _columns(columns)
    , _regular(lineFont(false))
    , _bold(lineFont(true))
{
}

QImage TextLineRaster::draw(const QString& text, TicketStyle style) const
{
    const int width = _columns * columnDots;
    QImage grey(width, lineDots, QImage::Format_Grayscale8);
    grey.fill(255);

    const std::u32string characters = text.toStdU32String();
    const int start =
        lineStart(style.align, static_cast<int>(characters.size()) * columnDots, width);
    const std::vector<Word> words = wordsOf(characters);
    const QFont& font = style.bold ? _bold : _regular;
    const QFontMetricsF metrics(font);

    QPainter painter(&grey);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (std::size_t index = 0; index < words.size(); ++index) {
        const Word& word = words[index];
        const double left = start + word.column * columnDots;
        // One column stays free before the next word.
        const double right =
            index + 1 < words.size() ? start + (words[index + 1].column - 1) * columnDots : width;
        // Keeps the scale positive when the last word starts past the right edge, where right
        // minus left would be negative.
        const double room = std::max(right - left, double(columnDots));
        const double natural = metrics.horizontalAdvance(word.text);
        painter.save();
        painter.translate(left, baseline);
        // Words are only ever narrowed, never stretched. For example, 60 dots of text in 48 dots
        // of room scales x by 0.8.
        if (natural > room) {
            painter.scale(room / natural, 1.0);
        }
        painter.drawText(QPointF(0, 0), word.text);
        painter.restore();
    }
    painter.end();
    return thresholded(grey);
}
