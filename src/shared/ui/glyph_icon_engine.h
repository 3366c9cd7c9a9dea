#pragma once

#include <QColor>
#include <QIconEngine>

// An icon that is one glyph of the bundled icon font in one colour, drawn whenever a pixmap is
// asked for. It keeps no pixmap of its own: an icon built from a fresh pixmap would give Qt's
// pixmap cache a new entry for every button that shows it, and screens build their buttons
// afresh on every visit.
class GlyphIconEngine final : public QIconEngine {
public:
    GlyphIconEngine(char32_t codePoint, QColor color, int pixelSize);

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    char32_t _codePoint;
    QColor _color;
    int _pixelSize;
};
