#include "shared/ui/glyph_icon_engine.h"

#include "shared/ui/material_glyph.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <climits>

GlyphIconEngine::GlyphIconEngine(char32_t codePoint, QColor color, int pixelSize)
    : _codePoint(codePoint)
    , _color(color)
    , _pixelSize(pixelSize)
{
}

QSize GlyphIconEngine::actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/)
{
    // Like an icon made from a pixmap of the glyph: never larger than the glyph at the
    // screen's density, smaller when less room is given.
    const int largest = static_cast<int>(_pixelSize * qGuiApp->devicePixelRatio());
    const int side = std::min({size.width(), size.height(), largest});
    return {side, side};
}

QPixmap GlyphIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // Drawn at the glyph's own size and scaled down smoothly when less room is given, as an icon
    // made from a pixmap of the glyph would be.
    const int full = actualSize(QSize(INT_MAX, INT_MAX), mode, state).height();
    QPixmap drawn(full, full);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::TextAntialiasing);
        MaterialGlyph::paint(painter, QRectF(0, 0, full, full), _codePoint, _color, full);
    }
    const QSize side = actualSize(size, mode, state);
    if (side.height() < full) {
        drawn = drawn.scaled(side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (mode == QIcon::Normal) {
        return drawn;
    }
    // Disabled, active and selected looks come from the style, as for any other icon.
    QStyleOption option;
    option.palette = QGuiApplication::palette();
    return QApplication::style()->generatedIconPixmap(mode, drawn, &option);
}

void GlyphIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                            QIcon::State state)
{
    const qreal ratio = painter->device()->devicePixelRatio();
    QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
    drawn.setDevicePixelRatio(ratio);
    const QSize shown = drawn.deviceIndependentSize().toSize();
    painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2,
                                                      (rect.height() - shown.height()) / 2),
                              shown),
                        drawn);
}

QIconEngine* GlyphIconEngine::clone() const
{
    return new GlyphIconEngine(_codePoint, _color, _pixelSize);
}

QString GlyphIconEngine::key() const { return QStringLiteral("GlyphIconEngine"); }
