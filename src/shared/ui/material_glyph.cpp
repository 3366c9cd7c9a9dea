/*
 * Draws glyphs of the icon font: font builds a QFont of that family at a pixel size, paint draws
 * one code point with it, and icon hands the code point to a GlyphIconEngine.
 */
#include "shared/ui/material_glyph.h"

#include "shared/ui/glyph_icon_engine.h"

#include <QPainter>

namespace MaterialGlyph {

QFont font(int pixelSize)
{
    QFont glyphFont(fontFamily);
    glyphFont.setPixelSize(pixelSize);
    return glyphFont;
}

void paint(QPainter& painter, const QRectF& box, char32_t codePoint, const QColor& color,
           int pixelSize)
{
    // save and restore leave the caller's font and pen as they were after the glyph is drawn.
    painter.save();
    painter.setFont(font(pixelSize));
    painter.setPen(color);
    // A length of 1 turns the single code point into a string, a surrogate pair above 0xFFFF.
    painter.drawText(box, Qt::AlignCenter, QString::fromUcs4(&codePoint, 1));
    painter.restore();
}

QIcon icon(char32_t codePoint, const QColor& color, int pixelSize)
{
    return QIcon(new GlyphIconEngine(codePoint, color, pixelSize));
}

} // namespace MaterialGlyph
