/*
 * Places five title labels over the same columns the rows use, by building the same content
 * rectangle and ProductTableLayout from a width. Once aligned with a list, it watches both the
 * list and its viewport and re-places the titles when either is resized, shown or hidden, as well
 * as on its own resize. The filter only observes and never consumes events. _rows is a QPointer,
 * so a deleted list reads as null and the header falls back to its own width.
 */
#include "features/products/view/product_table_header.h"

#include "features/products/view/product_list_tile.h"
#include "features/products/view/product_table_layout.h"
#include "shared/ui/font_palette.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLabel>

ProductTableHeader::ProductTableHeader(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("productTableHeader"));
    // The texts also name the labels, for example "productTableTitle_Price". Their order must
    // match ProductTableLayout's columns, because _placeTitles casts each index to a Column.
    const std::array<QString, 5> texts{QStringLiteral("Product"), QStringLiteral("Category"),
                                       QStringLiteral("Price"), QStringLiteral("Stock"),
                                       QStringLiteral("Barcode")};
    const TextStyle style = FontPalette::h16w600(this);
    for (std::size_t column = 0; column < texts.size(); ++column) {
        auto* title = new QLabel(texts.at(column), this);
        title->setObjectName(QStringLiteral("productTableTitle_") + texts.at(column));
        FontPalette::apply(title, style);
        _titles.at(column) = title;
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ProductTableHeader::alignWith(QAbstractScrollArea* rows)
{
    _rows = rows;
    // The viewport narrows when the scroll bar appears; the list itself shows and hides.
    rows->installEventFilter(this);
    rows->viewport()->installEventFilter(this);
    _placeTitles();
}

QSize ProductTableHeader::sizeHint() const
{
    // The width is left to the layout; the height is the title label's height plus 16.
    return {0, _titles.front()->sizeHint().height() + 16};
}

bool ProductTableHeader::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (_rows != nullptr && (watched == _rows || watched == _rows->viewport()) &&
        (type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide)) {
        _placeTitles();
    }
    return false;
}

void ProductTableHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _placeTitles();
}

void ProductTableHeader::_placeTitles()
{
    const bool rowsShown = _rows != nullptr && _rows->isVisible();
    // The viewport's width leaves out the scroll bar, which is what keeps the titles over the row
    // cells.
    const int tableWidth = rowsShown ? _rows->viewport()->width() : width();
    const QRectF content = ProductListTile::contentRect(QRectF(0, 0, tableWidth, height()));
    const ProductTableLayout layout = ProductTableLayout::fromWidth(content.width());
    for (std::size_t column = 0; column < _titles.size(); ++column) {
        const QRectF cell = layout.cell(static_cast<ProductTableLayout::Column>(column), content);
        _titles.at(column)->setGeometry(cell.toAlignedRect());
    }
}
