/*
 * Shows the products model through ProductListTile and turns clicks and keys into edit or delete
 * requests for the row's product. Selection and in-place editing are off, so the current index
 * only follows keyboard movement. ItemTaps reports each tap with its index and point, and the
 * tile's buttonAt decides whether the pencil, the bin or neither was hit.
 */
#include "features/products/view/product_list_view.h"

#include "features/products/view/product_list_model.h"
#include "features/products/view/product_list_tile.h"
#include "shared/ui/item_taps.h"

#include <QKeyEvent>

ProductListView::ProductListView(ProductListModel* model, QWidget* parent)
    : QListView(parent)
    , _model(model)
{
    setObjectName(QStringLiteral("productList"));
    setAccessibleName(QStringLiteral("Products"));
    setModel(model);
    setItemDelegate(new ProductListTile(this));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The tiles carry their own white background; between them the page shows through.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    connect(new ItemTaps(this), &ItemTaps::tapped, this, &ProductListView::_tapButton);
}

void ProductListView::keyPressEvent(QKeyEvent* event)
{
    // Enter and Delete act only when the current row has a product; every other key, including the
    // arrows, goes to the base class.
    const ProductPtr product = _model->productAt(currentIndex());
    if (product != nullptr) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit editRequested(product);
            return;
        case Qt::Key_Delete:
            emit deleteRequested(product);
            return;
        default:
            break;
        }
    }
    QListView::keyPressEvent(event);
}

void ProductListView::_tapButton(const QModelIndex& index, const QPoint& position)
{
    const ProductPtr product = _model->productAt(index);
    if (product == nullptr) {
        return;
    }
    // A tap anywhere on the tile outside both buttons does nothing.
    const auto button = ProductListTile::buttonAt(visualRect(index), position);
    if (button == ProductListTile::Button::edit) {
        emit editRequested(product);
    } else if (button == ProductListTile::Button::remove) {
        emit deleteRequested(product);
    }
}
