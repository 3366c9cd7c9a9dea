#pragma once

#include "shared/billing/tax_calculation.h"
#include "shared/models/cart_item_model.h"
#include "shared/models/payment.h"
#include "shared/models/product_model.h"
#include "shared/models/recorded_sale_model.h"

#include <QCoroTask>
#include <QDateTime>
#include <QStringList>

// What the sales counter needs: the catalogue, recording and printing sales, and updating and
// reprinting a past order. Unlike the other repositories it passes failures on as exceptions:
// the counter tells a stored sale whose printing failed (PrinterException) from a sale that was
// not stored (anything else).
class PosRepository {
public:
    virtual ~PosRepository() = default;

    virtual QList<ProductPtr> getProducts() = 0;
    // "All", then the category names.
    virtual QStringList getCategories() = 0;
    // Active products whose barcode is exactly `barcode`, read through the barcode index.
    virtual QList<ProductPtr> findProductsByBarcode(const QString& barcode) = 0;

    // The bill of a new sale of the cart, with the stored tax settings.
    virtual TaxCalculation billFor(const Cart& items) = 0;

    // Records the cart as a new sale with the stored tax settings and the payment (none: not
    // asked), then prints its bill. A cash payment short of the total is refused as a broken
    // rule before anything is stored.
    virtual QCoro::Task<void> printBill(Cart items, std::optional<Payment> payment) = 0;

    virtual RecordedSaleModel recordSale(const Cart& items, const TaxCalculation& bill,
                                         qint64 totalItems) = 0;
    virtual void updateSale(const Cart& items, const QString& orderId, const TaxCalculation& bill,
                            qint64 totalItems, const std::optional<Payment>& payment) = 0;

    // Whether the selected printer has a cash drawer.
    virtual bool hasCashDrawer() = 0;
    // Opens the cash drawer of the selected printer; printer failures throw PrinterException.
    virtual QCoro::Task<void> openCashDrawer() = 0;

    // Prints the bill of an edited order under its original number and time.
    virtual QCoro::Task<void> printUpdatedBill(QDateTime createdAt, Cart items, qint64 orderNumber,
                                               TaxCalculation bill,
                                               std::optional<Payment> payment) = 0;
};
