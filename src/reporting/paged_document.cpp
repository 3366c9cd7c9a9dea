/*
 * Lays its text out once, against a one-pixel 72-dpi image, so that layout units are points and
 * each page is the size of the layout's paintable rectangle. printTo draws every page as one strip
 * of that single tall layout, scaled to the device, and then patches the places where a bordered
 * table breaks. toPdf is printTo run on a PDF writer that writes into memory.
 */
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
    // One monochrome pixel is enough: the image only lends its resolution to the layout, and
    // nothing here paints on it.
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
    // The page size is the paintable rectangle, not the paper: A4 (about 595 × 842 pt) with 20 mm
    // margins leaves about 482 × 728 pt, and pageCount and page breaks follow it.
    _text.setPageSize(_pageLayout.paintRect(QPageLayout::Point).size());
}

void PagedDocument::printTo(QPagedPaintDevice& device) const
{
    QPainter painter;
    if (!painter.begin(&device)) {
        throw std::runtime_error("The document could not be drawn on the printer or PDF writer");
    }
    const QSizeF page = _text.pageSize();
    // Taking the smaller ratio keeps the whole page on the device: a 4000 × 6000 px area and a 500
    // × 700 pt page give min(8, 8.57) = 8.
    const qreal scale = std::min(device.width() / page.width(), device.height() / page.height());

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    // Qt draws horizontal rules in the palette's dark colour.
    context.palette.setColor(QPalette::Dark, _ruleColor);

    const QList<TableBreak> tableBreaks = _tableBreaks();
    const int pages = pageCount();
    for (int index = 0; index < pages; ++index) {
        // Beginning the painter already started the first page, so a new page is requested only
        // from the second page on.
        if (index > 0 && !device.newPage()) {
            throw std::runtime_error(
                "A new page could not be started on the printer or PDF writer");
        }
        // A page is a window on the one layout: with a page height of 728, index 2 shows y from
        // 1456 to 2184. It is moved to the origin and clipped so that the next page's content
        // stays out.
        const QRectF visible(QPointF(0, index * page.height()), page);
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0, -visible.top());
        painter.setClipRect(visible);
        // The layout is told the same strip, so it draws only the part of the document that this
        // page shows.
        context.clip = visible;
        _text.documentLayout()->draw(&painter, context);
        for (const TableBreak& tableBreak : tableBreaks) {
            if (tableBreak.page == index) {
                // The patches come after the text so that they cover Qt's own lines, and inside
                // save/restore so that they use the same page coordinates.
                _closeTableBreak(painter, tableBreak, visible);
            }
        }
        painter.restore();
    }
    if (!painter.end()) {
        throw std::runtime_error("The document could not be finished on the printer or PDF writer");
    }
}

QList<PagedDocument::TableBreak> PagedDocument::_tableBreaks() const
{
    QAbstractTextDocumentLayout* layout = _text.documentLayout();
    const qreal pageHeight = _text.pageSize().height();
    QList<TableBreak> breaks;
    for (QTextFrame* frame : _text.rootFrame()->childFrames()) {
        const auto* table = qobject_cast<QTextTable*>(frame);
        // Only tables directly in the root frame with a visible border are looked at.
        if (table == nullptr || table->format().border() <= 0) {
            continue;
        }
        const QTextTableFormat format = table->format();
        const auto contentOf = [&](int row, int column) {
            return layout->blockBoundingRect(
                table->cellAt(row, column).firstCursorPosition().block());
        };
        // The last row never counts as a break, since no part of the table follows it.
        for (int row = 0; row + 1 < table->rows(); ++row) {
            // The row's bottom edge: its lowest cell content plus the cell padding.
            qreal bottom = 0;
            for (int column = 0; column < table->columns(); ++column) {
                bottom = std::max(bottom, contentOf(row, column).bottom());
            }
            bottom += format.cellPadding();
            // Integer division gives the page holding the row's bottom: a bottom at 1500 with
            // pages 728 high is on page 2.
            const int page = static_cast<int>(bottom / pageHeight);
            // When the next row starts before this page ends it sits on the same page, so this row
            // is not the last one there.
            if (contentOf(row + 1, 0).top() < (page + 1) * pageHeight) {
                continue;
            }
            // `row` is the last row on its page.
            const qreal border = format.border();
            breaks.append({
                .page = page,
                .bottom = bottom,
                .left = contentOf(row, 0).left() - format.cellPadding() - border,
                .right =
                    contentOf(row, table->columns() - 1).right() + format.cellPadding() + border,
                .border = border,
                .brush = format.borderBrush(),
            });
        }
    }
    return breaks;
}

void PagedDocument::_closeTableBreak(QPainter& painter, const TableBreak& tableBreak,
                                     const QRectF& page)
{
    // Clear what Qt drew below the row, then close it. The side lines straddle the table's edges,
    // partly outside the page's clip.
    const qreal border = tableBreak.border;
    const qreal width = tableBreak.right - tableBreak.left;
    // The caller's clipping is turned off and put back by hand, because the side lines reach
    // outside the page's clip.
    const bool clipping = painter.hasClipping();
    painter.setClipping(false);
    // The white fill starts half a border below the row's bottom, leaving the new line uncovered.
    // It reaches one border past each side and down to the page's end.
    painter.fillRect(QRectF(tableBreak.left - border, tableBreak.bottom + border / 2,
                            width + 2 * border, page.bottom() - tableBreak.bottom),
                     Qt::white);
    // The closing line is centred on the row's bottom, one border thick, in the table's border
    // brush.
    painter.fillRect(QRectF(tableBreak.left, tableBreak.bottom - border / 2, width, border),
                     tableBreak.brush);
    painter.setClipping(clipping);
}

QByteArray PagedDocument::toPdf() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own scope so that it is gone before bytes is returned.
        QPdfWriter writer(&buffer);
        writer.setPageLayout(_pageLayout);
        writer.setTitle(_text.metaInformation(QTextDocument::DocumentTitle));
        printTo(writer);
    }
    return bytes;
}
