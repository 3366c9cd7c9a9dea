#include "reporting/paged_document.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextFrame>
#include <QTextTable>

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
        _closeTablesBrokenAt(painter, visible);
        painter.restore();
    }
    if (!painter.end()) {
        throw std::runtime_error("The document could not be finished on the printer or PDF writer");
    }
}

void PagedDocument::_closeTablesBrokenAt(QPainter& painter, const QRectF& page) const
{
    QAbstractTextDocumentLayout* layout = _text.documentLayout();
    for (QTextFrame* frame : _text.rootFrame()->childFrames()) {
        const auto* table = qobject_cast<QTextTable*>(frame);
        if (table == nullptr || table->format().border() <= 0) {
            continue;
        }
        const QTextTableFormat format = table->format();
        const auto contentOf = [&](int row, int column) {
            return layout->blockBoundingRect(
                table->cellAt(row, column).firstCursorPosition().block());
        };
        // The bottom edge of each row: its lowest cell content plus the cell padding.
        const auto rowBottom = [&](int row) {
            qreal bottom = 0;
            for (int column = 0; column < table->columns(); ++column) {
                bottom = std::max(bottom, contentOf(row, column).bottom());
            }
            return bottom + format.cellPadding();
        };
        for (int row = 0; row + 1 < table->rows(); ++row) {
            const qreal bottom = rowBottom(row);
            const qreal nextTop = contentOf(row + 1, 0).top();
            if (bottom > page.bottom() || nextTop < page.bottom() || bottom < page.top()) {
                continue;
            }
            // `row` is the last row on this page: close it and clear what Qt drew below it. The
            // side lines straddle the table's edges, partly outside the page's clip.
            const qreal border = format.border();
            const qreal left = contentOf(row, 0).left() - format.cellPadding() - border;
            const qreal right =
                contentOf(row, table->columns() - 1).right() + format.cellPadding() + border;
            const bool clipping = painter.hasClipping();
            painter.setClipping(false);
            painter.fillRect(QRectF(left - border, bottom + border / 2, right - left + 2 * border,
                                    page.bottom() - bottom),
                             Qt::white);
            painter.fillRect(QRectF(left, bottom - border / 2, right - left, border),
                             format.borderBrush());
            painter.setClipping(clipping);
        }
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
