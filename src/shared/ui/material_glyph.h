#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>

class QPainter;
class QRectF;

// Glyphs of the bundled Material Icons font (filled set), drawn on the catalogue screens.
namespace MaterialGlyph {
inline const QString fontFamily = QStringLiteral("Material Icons");

inline constexpr char32_t add = 0xE145;
inline constexpr char32_t addBox = 0xE146;
inline constexpr char32_t bin = 0xE872;
inline constexpr char32_t inventoryBox = 0xE1A1;
inline constexpr char32_t pencil = 0xE3C9;
inline constexpr char32_t search = 0xE8B6;

QFont font(int pixelSize);

// Draws the glyph centred in box.
void paint(QPainter& painter, const QRectF& box, char32_t codePoint, const QColor& color,
           int pixelSize);

// The glyph as an icon for buttons and text fields, sharp on high-density screens.
QIcon icon(char32_t codePoint, const QColor& color, int pixelSize);
} // namespace MaterialGlyph
