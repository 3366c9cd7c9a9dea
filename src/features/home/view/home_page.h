#pragma once

#include "shared/billing/tax_calculation.h"
#include "shared/models/order_history_model.h"
#include "shared/models/payment.h"
#include "shared/result/failure.h"

#include <QWidget>

#include <optional>

class AppNavigator;
class CartPanel;
class PosBloc;
class ProductPanel;
class QStackedWidget;
class SettingsBloc;
class DataTransferBloc;
struct Notice;
struct PosState;

// A past order handed to the counter for editing, with its lines.
struct OrderToEdit {
    OrderHistoryModel order;
    QList<OrderItemModel> items;
};

// The sales counter ("/home"): the searchable, category-filtered product grid on the left and
// the cart with its totals and the print button on the right. It draws the counter's state and
// turns every touch into an event; the cart and the editing mode live in the application-wide
// PosBloc. Opened with an order to edit, it asks the counter to load that order once.
class HomePage final : public QWidget {
    Q_OBJECT

public:
    HomePage(PosBloc& posBloc, SettingsBloc& settingsBloc, DataTransferBloc& dataBloc,
             AppNavigator& navigator, std::optional<OrderToEdit> orderToEdit = std::nullopt, QWidget* parent = nullptr);

    // The cart panel's width for a window `windowWidth` wide: 32% of it, within 280 to 380.
    static int cartPanelWidth(int windowWidth);

private:
    // The product and cart panels side by side, made inside the body.
    QWidget* _buildPanels();
    void _connectPanels();
    // With payments asked for, the "Payment" dialog comes first and Cancel prints nothing.
    void _onPrintClicked();
    void _print(std::optional<Payment> payment);
    TaxSettings _billTax() const;
    void _render();
    void _react(const PosState& previous, const PosState& current);
    void _requestEditIfDue(const PosState& state);
    // A notice, or the question about the printer for a failure mended in Printer Setup.
    void _tell(const Notice& notice);
    void _showStoreSettingsDialog();
    void _updateCartPanelWidth();

    PosBloc& _posBloc;
    SettingsBloc& _settingsBloc;
    DataTransferBloc& _dataBloc;
    AppNavigator& _navigator;
    std::optional<OrderToEdit> _orderToEdit;
    std::optional<QString> _lastRequestedOrderId;

    QStackedWidget* _body;
    QWidget* _loading = nullptr;
    QWidget* _panels = nullptr;
    ProductPanel* _productPanel = nullptr;
    CartPanel* _cartPanel = nullptr;
};
