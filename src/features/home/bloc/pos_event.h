#pragma once

#include "shared/models/order_history_model.h"
#include "shared/models/payment.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace PosEvent {

struct Started {};
struct Refreshed {};
struct CategorySelected {
    int index;
};
struct SearchChanged {
    QString query;
};
struct AddToCart {
    QString productId;
};
// The three cart-line events carry the line's position in the cart.
struct IncrementQty {
    int index;
};
struct DecrementQty {
    int index;
};
struct RemoveFromCart {
    int index;
};
struct ClearCart {};
// How the bill was paid, when the counter asks for it.
struct PrintBill {
    std::optional<Payment> payment;
};
struct UpdateOrderRequested {
    std::optional<Payment> payment;
};
struct EditOrderRequested {
    OrderHistoryModel order;
    QList<OrderItemModel> items;
};
struct CancelOrderEditing {};
// A code from the barcode scanner or the "Barcode" dialog.
struct BarcodeScanned {
    QString code;
};
// Enter in the search field: the product with that barcode, else the only one shown.
struct SearchSubmitted {
    QString text;
};
// The cashier's pick among products sharing a scanned barcode; none when the choice was dismissed.
struct BarcodeProductChosen {
    std::optional<QString> productId;
};
// The "Open Drawer" button.
struct OpenDrawerRequested {};

using Any = std::variant<Started, Refreshed, CategorySelected, SearchChanged, AddToCart, IncrementQty,
                         DecrementQty, RemoveFromCart, ClearCart, PrintBill, UpdateOrderRequested,
                         EditOrderRequested, CancelOrderEditing, BarcodeScanned, SearchSubmitted,
                         BarcodeProductChosen, OpenDrawerRequested>;

// "PosEvent.addToCart(productId: 42)" and so on.
// Declared here so that argument-dependent lookup finds it for the event variant.
QString toString(const Any& event);

} // namespace PosEvent

