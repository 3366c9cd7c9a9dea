#pragma once

#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QTextDocument>

class QPagedPaintDevice;
class QPainter;

// A text document laid out on the pages of one page layout, in points: every length in its text
// formats is 1/72 inch whatever the screen's resolution. It paints itself page by page onto a PDF
// writer or a printer at that device's resolution, black text on white, with horizontal rules
// in one colour.
class PagedDocument {
public:
    PagedDocument(const QPageLayout& pageLayout, const QColor& ruleColor);
    PagedDocument(const PagedDocument&) = delete;
    PagedDocument& operator=(const PagedDocument&) = delete;

    // The content, to be written with a QTextCursor.
    QTextDocument& text() { return _text; }
    const QTextDocument& text() const { return _text; }
    const QPageLayout& pageLayout() const { return _pageLayout; }
    int pageCount() const { return _text.pageCount(); }

    // Paints every page onto the device's printable area, scaled down evenly when that area is
    // smaller than the document's page. Throws std::runtime_error when the device cannot be
    // painted on.
    void printTo(QPagedPaintDevice& device) const;

    // The document as a PDF file on pages of its own layout, titled with the document's title.
    QByteArray toPdf() const;

private:
    // Qt ends a bordered table that breaks across pages without a line under the last row on a
    // page, and runs its side lines on to the page's end: each such row is closed by hand.
    struct TableBreak {
        int page = 0;
        qreal bottom = 0;
        qreal left = 0;
        qreal right = 0;
        qreal border = 0;
        QBrush brush;
    };
    // Every last row of a table on a page that the table continues after.
    QList<TableBreak> _tableBreaks() const;
    static void _closeTableBreak(QPainter& painter, const TableBreak& tableBreak,
                                 const QRectF& page);

    // The text metrics come from this 72-dpi device, so that one layout unit is one point.
    QImage _pointDevice;
    QPageLayout _pageLayout;
    QColor _ruleColor;
    QTextDocument _text;
};
