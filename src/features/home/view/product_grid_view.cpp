/*
 * Shows the product model as a wrapping icon-mode grid and turns a tap on a card, or Enter, Return
 * or Space on the current card, into productTapped with that product's id. The cell size is
 * recomputed on every resize and every window size change. The column count comes from columnsFor
 * on the width Responsive::screenWidth reports, and the card height comes from cardAspectRatio.
 * The delegate is given each new cell size before the grid is, so cards are painted to the cell
 * the grid lays out.
 */
#include "features/home/view/product_grid_view.h"

#include "features/home/view/product_card_delegate.h"
#include "features/home/view/product_grid_model.h"
#include "shared/ui/item_taps.h"
#include "shared/ui/responsive.h"
#include "shared/ui/window_size_watcher.h"

#include <QKeyEvent>
#include <QScrollBar>

#include <cmath>

ProductGridView::ProductGridView(ProductGridModel* model, QWidget* parent)
    : QListView(parent)
    , _model(model)
    , _delegate(new ProductCardDelegate(this))
{
    setObjectName(QStringLiteral("productGrid"));
    setAccessibleName(QStringLiteral("Products"));
    setModel(model);
    setItemDelegate(_delegate);
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWrapping(true);
    // With uniform sizes the view measures one card instead of asking the delegate about every
    // row.
    setUniformItemSizes(true);
    setSpacing(0);
    setDragEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With no selection the current index still follows the arrow keys, and keyPressEvent taps
    // that index.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    // The cards carry their own white background; between them the page shows through.
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));

    // ItemTaps and WindowSizeWatcher are parented to the view, so they live exactly as long as it
    // does.
    connect(new ItemTaps(this), &ItemTaps::tapped, this,
            [this](const QModelIndex& index) { _tap(index); });
    connect(new WindowSizeWatcher(this), &WindowSizeWatcher::windowSizeChanged, this,
            &ProductGridView::_updateCellSize);
    // Sizes the cells before the first resize event arrives.
    _updateCellSize();
}

int ProductGridView::columnsFor(int windowWidth)
{
    // Both thresholds are exclusive: a width of 1400 gives 4 columns, 1401 gives 5, and 1100 gives
    // 3.
    if (windowWidth > 1400) {
        return 5;
    }
    return windowWidth > 1100 ? 4 : 3;
}

void ProductGridView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (currentIndex().isValid() &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        _tap(currentIndex());
        return;
    }
    // Other keys, and these keys with no current card, keep the list's own navigation.
    QListView::keyPressEvent(event);
}

void ProductGridView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    // Runs after the base class has handled the resize, so contentsRect already has the new width.
    _updateCellSize();
}

void ProductGridView::_tap(const QModelIndex& index)
{
    // An index that productAt maps to no product emits nothing.
    if (const ProductPtr product = _model->productAt(index)) {
        emit productTapped(product->id);
    }
}

void ProductGridView::_updateCellSize()
{
    // The scroll bar's width is always set aside, so its coming and going cannot change the
    // cards' size and with it whether it is needed. The list wraps a row that reaches the last
    // pixel, hence one more.
    const int usableWidth = contentsRect().width() - verticalScrollBar()->sizeHint().width() - 1;
    const int columns = columnsFor(Responsive::screenWidth(this));
    // The floor of cardGap + 1 keeps the card width at least 1 when the view is narrower than its
    // columns.
    const int cellWidth = std::max(usableWidth / columns, ProductCardDelegate::cardGap + 1);
    // For example, a usable width of 903 in 3 columns gives 301-wide cells. The card is then 289
    // wide and round(289 / 1.35) = 214 high, so the cell is 301 by 226.
    const int cardHeight =
        static_cast<int>(std::lround((cellWidth - ProductCardDelegate::cardGap) / cardAspectRatio));
    const QSize cell(cellWidth, cardHeight + ProductCardDelegate::cardGap);
    // A resize that leaves the cell unchanged, such as a height-only one, does not re-lay out the
    // grid or reach the delegate.
    if (cell == gridSize()) {
        return;
    }
    _delegate->setCellSize(cell);
    setGridSize(cell);
}
