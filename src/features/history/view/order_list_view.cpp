/*
 * Shows the orders as delegate-drawn tiles and lays the open order's section widget over the
 * viewport, under that tile's header. render hands the orders to the model, turns the chevrons
 * through TileMotion and fades the section in. _remeasure gives the delegate the open row and the
 * section's height, then schedules a relayout; updateGeometries and scrollContentsBy re-place the
 * section from the header rectangle. A tap on a header, or Enter or Space, emits orderTapped with
 * the order's id.
 */
#include "features/history/view/order_list_view.h"

#include "features/history/view/order_list_model.h"
#include "features/history/view/order_tile_delegate.h"
#include "features/history/view/tile_motion.h"
#include "shared/ui/floating_bar_metrics.h"
#include "shared/ui/item_taps.h"
#include "shared/ui/viewport_layer.h"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QPropertyAnimation>

using namespace std::chrono_literals;

namespace {
constexpr auto chevronTurnTime = 220ms;
constexpr auto sectionFadeTime = 200ms;
// The section sits inside the open tile's stronger border.
constexpr int sectionInset = 2;
} // namespace

OrderListView::OrderListView(QWidget* section, QWidget* parent)
    : QListView(parent)
    , _model(new OrderListModel(this))
    , _chevrons(new TileMotion(chevronTurnTime, this))
    , _delegate(new OrderTileDelegate(*_chevrons, this))
    , _section(section)
    , _sectionLayer(new ViewportLayer(this, section))
{
    setObjectName(QStringLiteral("orderList"));
    setAccessibleName(QStringLiteral("Stored orders"));
    setModel(_model);
    setItemDelegate(_delegate);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setMouseTracking(false);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    viewport()->setAutoFillBackground(false);
    // The last tile gets the floating bar's covered height plus 12 below it, so scrolling to the
    // end shows it clear of the bar.
    _delegate->setEndSpace(FloatingBarMetrics::coveredHeight + 12);

    // The list shows a pointing cursor over tiles; the section's own controls keep the normal
    // arrow.
    _section->setCursor(Qt::ArrowCursor);
    // Each animation step repaints the viewport, because the delegate reads the chevron turn on
    // every paint.
    connect(_chevrons, &TileMotion::changed, viewport(), qOverload<>(&QWidget::update));
    connect(new ItemTaps(this), &ItemTaps::tapped, this,
            [this](const QModelIndex& index, const QPoint& position) {
                // A tap below the header, for example in the gap under the tile, is ignored.
                if (headerRect(index.row()).contains(position)) {
                    emit orderTapped(_model->orderAt(index.row()).id);
                }
            });
}

void OrderListView::render(const QList<OrderHistoryModel>& orders,
                           const std::optional<QString>& expandedOrderId)
{
    _model->setOrders(orders);
    // When the same order stays open, the chevrons and the fade are left alone; a change closes
    // the old chevron and opens the new one.
    if (expandedOrderId != _expandedOrderId) {
        // Re-entering the screen shows an open order as it is, without turning its chevron.
        if (_expandedOrderId) {
            _chevrons->setTarget(*_expandedOrderId, false, _rendered);
        }
        if (expandedOrderId) {
            _chevrons->setTarget(*expandedOrderId, true, _rendered);
        }
        _expandedOrderId = expandedOrderId;
        // The fade runs only for an opened order that is listed, and never on the first render,
        // which shows the section at once.
        if (_expandedRow() >= 0 && _rendered) {
            _fadeInSection();
        }
    }
    // From here on, chevron changes animate.
    _rendered = true;
    // Runs on every render, because the orders may have changed and the open order's row can move
    // with them.
    _remeasure();
}

void OrderListView::sectionChanged() { _remeasure(); }

int OrderListView::_expandedRow() const
{
    return _expandedOrderId ? _model->rowOf(*_expandedOrderId) : -1;
}

int OrderListView::_sectionHeight() const
{
    // The section is measured at the width it is placed at: the viewport less the inset on each
    // side, so 400 px gives 396.
    const int width = viewport()->width() - 2 * sectionInset;
    return _section->hasHeightForWidth() ? _section->heightForWidth(width)
                                         : _section->sizeHint().height();
}

void OrderListView::_remeasure()
{
    // A row of -1, meaning no open order or one that is not listed, gives the delegate a height of
    // 0, so no tile grows.
    const int row = _expandedRow();
    _delegate->setExpanded(row, row >= 0 ? _sectionHeight() : 0);
    // Tiles change height: lay the list out again before it is next drawn.
    scheduleDelayedItemsLayout();
    // With no open row the layer is cleared here; otherwise updateGeometries places it after the
    // relayout.
    if (row < 0) {
        _sectionLayer->place(QRect());
    }
}

QRect OrderListView::headerRect(int row) const
{
    const QRect item = visualRect(_model->index(row, 0));
    // The height is the delegate's fixed header height, so the rectangle leaves out the section
    // and the gap below the tile.
    return QRect(item.topLeft(), QSize(item.width(), OrderTileDelegate::headerHeight(this)));
}

double OrderListView::chevronTurn(const QString& orderId) const
{
    return _chevrons->value(orderId);
}

void OrderListView::_placeSection()
{
    const int row = _expandedRow();
    if (row < 0) {
        _sectionLayer->place(QRect());
        return;
    }
    const QRect header = headerRect(row);
    // The section starts one pixel under the header's bottom edge, inset 2 px on each side. Its
    // height is measured again on every placement.
    _sectionLayer->place(QRect(header.left() + sectionInset, header.bottom() + 1,
                               header.width() - 2 * sectionInset, _sectionHeight()));
}

void OrderListView::_fadeInSection()
{
    // A new effect is made each time, since setGraphicsEffect deletes the effect it replaces.
    auto* effect = new QGraphicsOpacityEffect(_section);
    effect->setOpacity(0.0);
    _section->setGraphicsEffect(effect);
    // Only one fade exists at a time: the earlier animation is deleted before the new one is made.
    delete _fade;
    _fade = new QPropertyAnimation(effect, "opacity", this);
    _fade->setDuration(static_cast<int>(sectionFadeTime.count()));
    _fade->setStartValue(0.0);
    _fade->setEndValue(1.0);
    // Drawing through the effect costs a pixmap per frame: drop it once the section is in.
    connect(_fade, &QPropertyAnimation::finished, _section,
            [section = _section] { section->setGraphicsEffect(nullptr); });
    _fade->start();
}

void OrderListView::updateGeometries()
{
    // The base class lays the items out first, so the header rectangle that _placeSection reads is
    // current.
    QListView::updateGeometries();
    _placeSection();
}

void OrderListView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    // The section is a separate widget, so it is moved by hand to follow its tile as the list
    // scrolls.
    _placeSection();
}

void OrderListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    // Enter, Return and Space on the current tile act as a tap; every other key goes to the list's
    // own navigation.
    if (current.isValid() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                              event->key() == Qt::Key_Space)) {
        emit orderTapped(_model->orderAt(current.row()).id);
        return;
    }
    QListView::keyPressEvent(event);
}
