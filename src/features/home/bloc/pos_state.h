#pragma once

#include "shared/billing/tax_calculation.h"
#include "shared/models/cart_item_model.h"
#include "shared/models/product_model.h"
#include "shared/result/api_fetch_status.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

struct PosState {
    ApiFetchStatus status = ApiFetchStatus::idle;
    // Category filters, "All" first.
    QStringList categories;
    QList<ProductPtr> products;
    QList<ProductPtr> filteredProducts;
    int selectedCategoryIndex = 0;
    QString searchQuery;
    // Normalised: every line has a quantity of at least 1.
    Cart cartItems;
    // The past order loaded for editing, if any, with its stored tax.
    std::optional<QString> editingOrderId;
    std::optional<qint64> editingOrderNumber;
    std::optional<QDateTime> editingOrderCreatedAt;
    TaxSettings editingTax;
    // The selected printer has a cash drawer, as read when the counter loaded.
    bool hasCashDrawer = false;
    // A bill is being printed or an order updated.
    bool isPrinting = false;
    // Active products sharing the scanned barcode, waiting for the cashier to pick one.
    QList<ProductPtr> barcodeChoices;
    QString barcodeChoiceCode;

    // The cart's totals: the amount not rounded, the items in units.
    double totalAmount() const { return cart::totalAmount(cartItems); }
    qint64 totalItems() const { return cart::totalItems(cartItems); }
    bool isEditing() const { return editingOrderId.has_value(); }
    bool isUpdatingOrder() const { return isPrinting && isEditing(); }

    bool operator==(const PosState&) const = default;
};
