#include "shared/ui/material_glyph.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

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
    painter.save();
    painter.setFont(font(pixelSize));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, QString::fromUcs4(&codePoint, 1));
    painter.restore();
}

QIcon icon(char32_t codePoint, const QColor& color, int pixelSize)
{
    const qreal ratio = qGuiApp->devicePixelRatio();
    QPixmap pixmap(QSize(pixelSize, pixelSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, QRectF(0, 0, pixelSize, pixelSize), codePoint, color, pixelSize);
    painter.end();
    return QIcon(pixmap);
}

} // namespace MaterialGlyph
