/*
 * The constructor encodes the text once with libqrencode, copies each module's colour into _dark,
 * and frees the symbol. paintEvent then fills white and draws black squares, centred, at a whole
 * number of pixels per module. The widget is fixed at side by side pixels.
 */
#include "shared/ui/qr_code_view.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

namespace {

constexpr int quietZone = 4;

} // namespace

QrCodeView::QrCodeView(const QString& text, int side, QWidget* parent)
    : QWidget(parent)
    , _side(side)
{
    setFixedSize(side, side);
    const QByteArray utf8 = text.toUtf8();
    // The deleter frees the symbol whichever way the constructor ends.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    // On failure _modules stays 0 and paintEvent draws only white.
    if (!code) {
        return;
    }
    _modules = code->width;
    _dark.reserve(std::size_t(_modules) * _modules);
    for (int index = 0; index < _modules * _modules; ++index) {
        // The lowest bit of each byte is the module's colour; the others describe its role.
        _dark.push_back((code->data[index] & 1) != 0);
    }
}

QSize QrCodeView::sizeHint() const { return {_side, _side}; }

void QrCodeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (_modules == 0) {
        return;
    }
    const int span = _modules + 2 * quietZone;
    // Integer division keeps whole pixels per module, with a floor of 1. Example: side 200 and 25
    // modules give a span of 33 and 200/33 = 6 px, so the symbol is 150 px wide.
    const int pixelsPerModule = std::max(1, std::min(width(), height()) / span);
    // Only the symbol is centred; the white margin left over is the quiet zone. In the example it
    // is 25 px, at least 4 × 6, because span × pixels fits in the side.
    const int offsetX = (width() - _modules * pixelsPerModule) / 2;
    const int offsetY = (height() - _modules * pixelsPerModule) / 2;
    for (int row = 0; row < _modules; ++row) {
        for (int column = 0; column < _modules; ++column) {
            // _dark is row-major: index row × _modules + column.
            if (_dark[std::size_t(row) * _modules + column]) {
                painter.fillRect(offsetX + column * pixelsPerModule,
                                 offsetY + row * pixelsPerModule, pixelsPerModule, pixelsPerModule,
                                 Qt::black);
            }
        }
    }
}
