/*
 * Builds the history screen and keeps it in step with HistoryBloc. Every state change redraws the
 * header, the stack that shows the spinner, the empty view or the order list, the open order's
 * section and the tiles. User actions go back only as bloc events: open an order, reprint, and
 * clear after confirmation. Edit Order is the exception and navigates to the counter with the
 * order and its lines. The bloc's notices appear as snackbars.
 */
#include "features/history/view/history_page.h"

#include "features/history/bloc/history_bloc.h"
#include "features/history/view/clear_orders_dialog.h"
#include "features/history/view/history_glyphs.h"
#include "features/history/view/history_header_card.h"
#include "features/history/view/order_items_section.h"
#include "features/history/view/order_list_view.h"
#include "features/home/view/home_route.h"
#include "shared/navigation/app_navigator.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/app_snackbar.h"
#include "shared/ui/busy_spinner.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"
#include "shared/ui/responsive_page_scaffold.h"
#include "shared/ui/show_app_dialog.h"
#include "shared/ui/tab_data_loader.h"

#include <QCoroTask>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Built once, and shown whenever no orders are listed and none are loading.
QWidget* emptyView(const QWidget* context)
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("historyEmpty"));
    auto* icon = new QLabel;
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(
        MaterialGlyph::icon(HistoryGlyph::receipt, AppColors::greyText, 56).pixmap(56, 56));
    auto* title = new QLabel(QStringLiteral("No stored orders found"));
    title->setObjectName(QStringLiteral("historyEmptyTitle"));
    FontPalette::apply(title, FontPalette::h18w600(context));
    auto* hint = new QLabel(
        QStringLiteral("Completed orders will appear here for review and duplicate printing."));
    hint->setObjectName(QStringLiteral("historyEmptyHint"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    FontPalette::apply(hint, FontPalette::body14(context));
    hint->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::greyText.name()));

    auto* layout = new QVBoxLayout(view);
    layout->setSpacing(8);
    layout->addStretch();
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(hint);
    layout->addStretch();
    return view;
}

} // namespace

// Fields are set up in declaration order, so _section exists before _list receives it; reordering
// the header's fields would give _list an unset pointer.
HistoryPage::HistoryPage(HistoryBloc& bloc, AppNavigator& navigator, QWidget* parent)
    : QWidget(parent)
    , _bloc(bloc)
    , _navigator(navigator)
    , _header(new HistoryHeaderCard)
    , _section(new OrderItemsSection)
    , _list(new OrderListView(_section))
{
    setObjectName(QStringLiteral("historyPage"));
    // _buildBody runs while this argument is built, so _body and its pages exist before the first
    // _render below.
    auto* loader = new TabDataLoader(
        [this] { _bloc.add(HistoryEvent::Started{}); },
        new ResponsivePageScaffold(QStringLiteral("Order History"), _buildBody()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(loader);

    connect(_header, &HistoryHeaderCard::clearAllClicked, this, &HistoryPage::_confirmClear);
    connect(_list, &OrderListView::orderTapped, this,
            [this](const QString& orderId) { _bloc.add(HistoryEvent::OrderExpanded{orderId}); });
    connect(_section, &OrderItemsSection::printClicked, this,
            [this](const OrderHistoryModel& order) {
                _bloc.add(HistoryEvent::ReprintRequested{order});
            });
    connect(_section, &OrderItemsSection::editClicked, this, &HistoryPage::_editOrder);

    // The previous state is ignored, and each change redraws everything from the current one.
    _bloc.listen(this,
                 [this](const HistoryState&, const HistoryState& current) { _render(current); });
    _bloc.listenEffects(this, [](const Notice& notice) {
        // A notice with empty text is dropped and shows no snackbar.
        if (!notice.text.isEmpty()) {
            AppSnackbar::show(notice);
        }
    });
    // Draws what the bloc already holds instead of waiting for its next change.
    _render(_bloc.state());
}

QWidget* HistoryPage::_buildBody()
{
    _loading = BusySpinner::centredView(QStringLiteral("historyLoading"), 32);
    _empty = emptyView(this);
    _body = new QStackedWidget;
    _body->addWidget(_loading);
    _body->addWidget(_empty);
    // The open order's section lies over the list as its sibling, and a stack shows assistive
    // technology only its pages: the list and the section share a page of their own.
    _orders = new QWidget;
    auto* orders = new QVBoxLayout(_orders);
    orders->setContentsMargins(0, 0, 0, 0);
    orders->addWidget(_list);
    _body->addWidget(_orders);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(_header);
    layout->addWidget(_body, 1);
    return content;
}

void HistoryPage::_render(const HistoryState& state)
{
    // The header shows Clear All as running only while the clear status is loading.
    _header->render(state.orders.size(), state.clearOrdersStatus == ApiFetchStatus::loading);
    // For example, no orders with status loading shows the spinner, and no orders with any other
    // status shows the empty view. Any orders show the list, even during a reload, so the old
    // tiles stay until the new ones arrive.
    if (state.orders.isEmpty()) {
        // A failed first load shows the empty view; the error itself arrives as a notice.
        _body->setCurrentWidget(state.status == ApiFetchStatus::loading ? _loading : _empty);
    } else {
        _body->setCurrentWidget(_orders);
    }
    _section->render(state);
    _list->render(state.orders, state.expandedOrderId);
}

void HistoryPage::_confirmClear()
{
    // Runs only while the page exists; any way of closing the dialog but "Clear Orders" cancels.
    QCoro::connect(showAppDialog(new ClearOrdersDialog(this)), this,
                   [this](std::optional<int> answer) {
                       // An empty answer compares unequal to Accepted, so a dialog that ends
                       // without a result clears nothing; a page that is hidden by then sends
                       // nothing either.
                       if (answer == QDialog::Accepted && isVisible()) {
                           _bloc.add(HistoryEvent::ClearOrders{});
                       }
                   });
}

void HistoryPage::_editOrder(const OrderHistoryModel& order, const QList<OrderItemModel>& items)
{
    // The items are the section's own copy of the open order's lines, handed over with the order
    // for editing on the home route.
    _navigator.go(QStringLiteral("/home"), HomeRoute::editExtra(order, items));
}
