#pragma once

#include "escpos/ticket_style.h"

#include <QFont>
#include <QImage>
#include <QString>

// Draws one ticket line as the printer would have printed it as text, for printers that cannot
// print its characters: the line's columns, alignment and weight kept on a 1-bit image as wide
// as the paper's printable dots. Each word starts at its column; a word whose glyphs are wider
// than the room before the next word is narrowed to fit. Faces for other scripts come from the
// system's font fallback. Needs a QGuiApplication.
class TextLineRaster {
public:
    // Dots per column and rows per line of the printer's standard font.
    static constexpr int columnDots = 12;
    static constexpr int lineDots = 32;

    explicit TextLineRaster(int columns);

    // A Format_Mono image, columns x 12 dots wide and 32 high; pixel index 1 is black.
    QImage draw(const QString& text, TicketStyle style) const;

private:
    int _columns;
    QFont _regular;
    QFont _bold;
};
