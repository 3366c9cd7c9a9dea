#include "reporting/paged_document.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int dotsPerMeterAt72Dpi = 2835; // 72 / 0.0254, rounded

QImage pointMetricsDevice()
{
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(dotsPerMeterAt72Dpi);
    device.setDotsPerMeterY(dotsPerMeterAt72Dpi);
    return device;
}

} // namespace

PagedDocument::PagedDocument(const QPageLayout& pageLayout, const QColor& ruleColor)
    : _pointDevice(pointMetricsDevice())
    , _pageLayout(pageLayout)
    , _ruleColor(ruleColor)
{
    _text.documentLayout()->setPaintDevice(&_pointDevice);
    // Unhinted metrics, so that the layout is the same at every resolution it is painted at.
    _text.setUseDesignMetrics(true);
    // The page margins are the layout's; Qt would add a margin of its own to the content.
    _text.setDocumentMargin(0);
    _text.setPageSize(_pageLayout.paintRect(QPageLayout::Point).size());
}

void PagedDocument::printTo(QPagedPaintDevice& device) const
{
    QPainter painter;
    if (!painter.begin(&device)) {
        throw std::runtime_error("The document could not be drawn on the printer or PDF writer");
    }
    const QSizeF page = _text.pageSize();
    const qreal scale = std::min(device.width() / page.width(), device.height() / page.height());

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    // Qt draws horizontal rules in the palette's dark colour.
    context.palette.setColor(QPalette::Dark, _ruleColor);

    const int pages = pageCount();
    for (int index = 0; index < pages; ++index) {
        if (index > 0 && !device.newPage()) {
            throw std::runtime_error(
                "A new page could not be started on the printer or PDF writer");
        }
        const QRectF visible(QPointF(0, index * page.height()), page);
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0, -visible.top());
        painter.setClipRect(visible);
        context.clip = visible;
        _text.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    if (!painter.end()) {
        throw std::runtime_error("The document could not be finished on the printer or PDF writer");
    }
}

QByteArray PagedDocument::toPdf() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(_pageLayout);
        writer.setTitle(_text.metaInformation(QTextDocument::DocumentTitle));
        printTo(writer);
    }
    return bytes;
}
