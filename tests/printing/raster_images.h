#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cstring>
#include <vector>

namespace printingtest {

// One GS v 0 image found in a ticket: where its command starts, its header and its pixels.
struct RasterImage {
    qsizetype offset = 0;
    int mode = 0;
    int rowBytes = 0;
    int rows = 0;
    QImage image;
};

// The GS v 0 images of a ticket in order. Bytes of one image are skipped whole, so its pixels
// are never read as commands.
inline std::vector<RasterImage> rasterImages(const QByteArray& ticket)
{
    static const QByteArray start("\x1d\x76\x30", 3);
    std::vector<RasterImage> images;
    qsizetype position = ticket.indexOf(start);
    while (position >= 0 && position + 8 <= ticket.size()) {
        const auto byteAt = [&](qsizetype index) {
            return static_cast<unsigned char>(ticket.at(position + index));
        };
        RasterImage found{.offset = position,
                          .mode = byteAt(3),
                          .rowBytes = byteAt(4) | byteAt(5) << 8,
                          .rows = byteAt(6) | byteAt(7) << 8};
        found.image = QImage(found.rowBytes * 8, found.rows, QImage::Format_Mono);
        found.image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        const qsizetype data = position + 8;
        for (int row = 0; row < found.rows && data + (row + 1) * found.rowBytes <= ticket.size();
             ++row) {
            std::memcpy(found.image.scanLine(row), ticket.constData() + data + row * found.rowBytes,
                        static_cast<std::size_t>(found.rowBytes));
        }
        images.push_back(found);
        position = ticket.indexOf(start, data + qsizetype(found.rowBytes) * found.rows);
    }
    return images;
}

// Black pixels in the columns [fromX, toX) of the image.
inline int inkBetween(const QImage& image, int fromX, int toX)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = std::max(fromX, 0); x < std::min(toX, image.width()); ++x) {
            ink += image.pixelIndex(x, y) == 1 ? 1 : 0;
        }
    }
    return ink;
}

// The first sample that the installed fonts cannot draw, through the fallback from the ticket
// font, or an empty text when every one can.
inline QString firstUncovered(const QStringList& samples)
{
    for (const QString& sample : samples) {
        QTextLayout layout(sample, QFont(QStringLiteral("monospace")));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            for (const quint32 glyph : run.glyphIndexes()) {
                if (glyph == 0) {
                    return sample;
                }
            }
        }
    }
    return QString();
}

} // namespace printingtest
