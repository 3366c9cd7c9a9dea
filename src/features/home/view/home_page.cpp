/*
 * Builds the sales counter: a stacked body showing a spinner during the first load, then the
 * product and cart panels side by side. _connectPanels turns panel signals into PosBloc events;
 * each PosBloc or SettingsBloc state change redraws both panels through _render, and each PosBloc
 * load that finishes lets _requestEditIfDue ask, once per order id, to load the order passed in.
 * Printing goes through PaymentDialog when payments are asked for, then becomes PrintBill or
 * UpdateOrderRequested depending on editing. Bloc effects are shown as a snackbar or the printer
 * question.
 */
#include "features/home/view/home_page.h"

#include "features/home/bloc/pos_bloc.h"
#include "features/home/view/cart_panel.h"
#include "features/home/view/counter_barcode_entry.h"
#include "features/home/view/payment_dialog.h"
#include "features/home/view/product_panel.h"
#include "features/settings/bloc/settings_bloc.h"
#include "features/settings/view/store_settings_dialog.h"
#include "shared/navigation/app_navigator.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/app_snackbar.h"
#include "shared/ui/busy_spinner.h"
#include "shared/ui/floating_bar_metrics.h"
#include "shared/ui/printer_unavailable_dialog.h"
#include "shared/ui/responsive.h"
#include "shared/ui/show_app_dialog.h"
#include "shared/ui/tab_data_loader.h"
#include "shared/ui/window_size_watcher.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Margin on the top and sides of the panels; the bottom margin also clears the floating bar.
constexpr int pagePadding = 16;
constexpr int panelSpacing = 16;

} // namespace

HomePage::HomePage(PosBloc& posBloc, SettingsBloc& settingsBloc, DataTransferBloc& dataBloc,
                   AppNavigator& navigator, std::optional<OrderToEdit> orderToEdit, QWidget* parent)
    : QWidget(parent)
    , _posBloc(posBloc)
    , _settingsBloc(settingsBloc)
    , _dataBloc(dataBloc)
    , _navigator(navigator)
    , _orderToEdit(std::move(orderToEdit))
    , _body(new QStackedWidget)
{
    setObjectName(QStringLiteral("homePage"));
    // Slim scroll bars for the grid, the cart and the store settings, in the theme's colours.
    setStyleSheet(
        QStringLiteral("QScrollBar:vertical { width: 8px; background: transparent; margin: 0; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 4px;"
                       " min-height: 32px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical"
                       " { background: transparent; }")
            .arg(AppColors::outline.darker(115).name()));
    // The frame goes in place while it is empty and the panels are made inside it: a widget moved
    // into a styled window has its whole subtree styled again, so nothing big is moved.
    auto* loader = new TabDataLoader(
        [this] {
            // The loader is given the start of both state machines as its load step and _body as
            // its content.
            _posBloc.add(PosEvent::Started{});
            _settingsBloc.add(SettingsEvent::Started{});
        },
        _body, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(loader);
    // The spinner is the body's first page; _render chooses between it and the panels.
    _loading = BusySpinner::centredView(QStringLiteral("counterLoading"), 32);
    _body->addWidget(_loading);
    _panels = _buildPanels();
    _body->addWidget(_panels);

    // Panels are wired before the listeners, so no signal from them is lost once state arrives.
    _connectPanels();
    _posBloc.listen(this, [this](const PosState& previous, const PosState& current) {
        // Redrawn first, so any queued edit request follows a counter that already shows the
        // loaded state.
        _render();
        _react(previous, current);
    });
    _posBloc.listenEffects(this, [this](const Notice& notice) { _tell(notice); });
    // Settings decide the tax the cart footer shows, so they redraw the counter too.
    _settingsBloc.listen(this, [this](const SettingsState&, const SettingsState&) { _render(); });
    connect(new WindowSizeWatcher(this), &WindowSizeWatcher::windowSizeChanged, this,
            &HomePage::_updateCartPanelWidth);
    // Sized and drawn once now, before any size or state change arrives.
    _updateCartPanelWidth();
    _render();
}

QWidget* HomePage::_buildPanels()
{
    auto* panels = new QWidget(_body);
    panels->setObjectName(QStringLiteral("counterPanels"));
    _productPanel = new ProductPanel(panels);
    _cartPanel = new CartPanel(panels);
    auto* layout = new QHBoxLayout(panels);
    // The navigation bar floats over the bottom of the window: the cart's footer stays above it.
    layout->setContentsMargins(pagePadding, pagePadding, pagePadding,
                               FloatingBarMetrics::coveredHeight + 12);
    layout->setSpacing(panelSpacing);
    // The product grid takes all width left over; the cart keeps the fixed width set by
    // _updateCartPanelWidth.
    layout->addWidget(_productPanel, 1);
    layout->addWidget(_cartPanel);
    return panels;
}

void HomePage::_connectPanels()
{
    connect(_productPanel, &ProductPanel::searchEdited, this,
            [this](const QString& query) { _posBloc.add(PosEvent::SearchChanged{query}); });
    connect(_productPanel, &ProductPanel::categoryTapped, this,
            [this](int index) { _posBloc.add(PosEvent::CategorySelected{index}); });
    connect(_productPanel, &ProductPanel::productTapped, this,
            [this](const QString& id) { _posBloc.add(PosEvent::AddToCart{id}); });
    connect(_productPanel, &ProductPanel::settingsClicked, this,
            &HomePage::_showStoreSettingsDialog);
    connect(_productPanel, &ProductPanel::openDrawerClicked, this,
            [this] { _posBloc.add(PosEvent::OpenDrawerRequested{}); });
    connect(_productPanel, &ProductPanel::searchSubmitted, this,
            [this](const QString& text) { _posBloc.add(PosEvent::SearchSubmitted{text}); });
    // Owned by this page through its QObject parent, so no pointer to it is kept.
    auto* barcodes = new CounterBarcodeEntry(*this, _posBloc);
    connect(_productPanel, &ProductPanel::barcodeClicked, barcodes,
            &CounterBarcodeEntry::openEntryDialog);

    connect(_cartPanel, &CartPanel::incrementClicked, this,
            [this](int index) { _posBloc.add(PosEvent::IncrementQty{index}); });
    connect(_cartPanel, &CartPanel::decrementClicked, this,
            [this](int index) { _posBloc.add(PosEvent::DecrementQty{index}); });
    connect(_cartPanel, &CartPanel::removeClicked, this,
            [this](int index) { _posBloc.add(PosEvent::RemoveFromCart{index}); });
    connect(_cartPanel, &CartPanel::clearClicked, this,
            [this] { _posBloc.add(PosEvent::ClearCart{}); });
    connect(_cartPanel, &CartPanel::cancelEditingClicked, this,
            [this] { _posBloc.add(PosEvent::CancelOrderEditing{}); });
    connect(_cartPanel, &CartPanel::printClicked, this, &HomePage::_onPrintClicked);
}

void HomePage::_onPrintClicked()
{
    const PosState& state = _posBloc.state();
    const SettingsState& settings = _settingsBloc.state();
    // The counter itself refuses an empty cart and a second print.
    if (!settings.askForPayment || state.cartItems.isEmpty() || state.isPrinting) {
        // An empty cart or a print in progress skips the dialog as well, and the event goes
        // straight to the counter, which refuses it.
        _print(std::nullopt);
        return;
    }
    // The total uses the same tax as the cart footer, so the dialog asks for the amount shown.
    auto* dialog = new PaymentDialog(
        {.total = TaxCalculation::from(state.cartItems, _billTax()).totalAmount,
         .upiId = settings.upiId,
         .shopName = settings.shopName},
        this);
    QCoro::connect(showAppDialog(dialog, false), this,
                   [this, guarded = QPointer<PaymentDialog>(dialog)](std::optional<int> answer) {
                       // Nothing happens if the dialog was destroyed before it answered.
                       if (!guarded) {
                           return;
                       }
                       // Cancel or any other answer prints nothing; the dialog is deleted either
                       // way.
                       if (answer == PaymentDialog::confirmedCode) {
                           _print(guarded->payment());
                       }
                       guarded->deleteLater();
                   });
}

void HomePage::_print(std::optional<Payment> payment)
{
    // An order being edited is saved and reprinted instead of billed again.
    if (_posBloc.state().isEditing()) {
        _posBloc.add(PosEvent::UpdateOrderRequested{std::move(payment)});
    } else {
        _posBloc.add(PosEvent::PrintBill{std::move(payment)});
    }
}

TaxSettings HomePage::_billTax() const
{
    // An order being edited keeps the tax it was sold with.
    const SettingsState& settings = _settingsBloc.state();
    return _posBloc.state().isEditing() ? _posBloc.state().editingTax
                                        : TaxSettings{settings.taxEnabled, settings.taxPercentage};
}

int HomePage::cartPanelWidth(int windowWidth)
{
    // 32% of the width, rounded: 1000 gives 320; 800 gives 256, raised to 280; 1400 gives 448,
    // lowered to 380.
    return std::clamp(static_cast<int>(std::lround(windowWidth * 0.32)), 280, 380);
}

void HomePage::_updateCartPanelWidth()
{
    _cartPanel->setFixedWidth(cartPanelWidth(Responsive::screenWidth(this)));
}

void HomePage::_render()
{
    const PosState& state = _posBloc.state();
    // Only the first load shows the spinner; a reload with products already shown keeps the
    // panels.
    const bool loadingFirstTime =
        state.status == ApiFetchStatus::loading && state.products.isEmpty();
    _body->setCurrentWidget(loadingFirstTime ? _loading : _panels);

    _productPanel->render(state);
    _cartPanel->render(state, _billTax());

    // While an order is being saved and reprinted, nothing on the counter may change it.
    const bool acceptsInput = !state.isUpdatingOrder();
    _productPanel->setEnabled(acceptsInput);
    _cartPanel->setEnabled(acceptsInput);
}

void HomePage::_react(const PosState& previous, const PosState& current)
{
    // Reacts to each finished load, whether it succeeded or failed.
    if (previous.status == ApiFetchStatus::loading && current.status != ApiFetchStatus::loading) {
        _requestEditIfDue(current);
    }
}

void HomePage::_requestEditIfDue(const PosState& state)
{
    // Nothing to do without an order, while loading, after a failure, or when this order was
    // already asked for.
    if (!_orderToEdit || state.status == ApiFetchStatus::loading ||
        state.status == ApiFetchStatus::failure ||
        _lastRequestedOrderId == _orderToEdit->order.id) {
        return;
    }
    // Recorded before the queued call, so a state change arriving before it runs cannot queue a
    // second request.
    _lastRequestedOrderId = _orderToEdit->order.id;
    // Sent once the state that made it due has been handled everywhere.
    QMetaObject::invokeMethod(
        this,
        [this] {
            _posBloc.add(PosEvent::EditOrderRequested{_orderToEdit->order, _orderToEdit->items});
        },
        Qt::QueuedConnection);
}

void HomePage::_tell(const Notice& notice)
{
    // Failures that Printer Setup can mend get the printer question with a link there instead of a
    // snackbar.
    if (notice.failureKind && needsPrinterSetup(*notice.failureKind)) {
        PrinterUnavailableDialog::show(
            notice.text, this,
            {.openPrinterSetup = [this] { _navigator.go(QStringLiteral("/printer-setup")); }});
        return;
    }
    AppSnackbar::show(notice);
}

void HomePage::_showStoreSettingsDialog()
{
    // The dialog needs loaded settings to fill its fields.
    if (_settingsBloc.state().status != ApiFetchStatus::success) {
        AppSnackbar::showInfo(QStringLiteral("Loading settings..."));
        return;
    }
    auto* dialog = new StoreSettingsDialog(_settingsBloc, _dataBloc, this);
    // Nothing to do once it closes: the dialog saves through the settings state machine, whose
    // new tax the footer picks up by itself.
    QCoro::connect(showAppDialog(dialog), this, [](std::optional<int>) {});
}
