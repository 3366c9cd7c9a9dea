#pragma once

#include "shared/billing/tax_calculation.h"
#include "shared/models/cart_item_model.h"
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

    // Records the cart as a new sale with the stored tax settings, then prints its bill.
    virtual QCoro::Task<void> printBill(Cart items) = 0;

    virtual RecordedSaleModel recordSale(const Cart& items, const TaxCalculation& bill,
                                         qint64 totalItems) = 0;
    virtual void updateSale(const Cart& items, const QString& orderId, const TaxCalculation& bill,
                            qint64 totalItems) = 0;

    // Prints the bill of an edited order under its original number and time.
    virtual QCoro::Task<void> printUpdatedBill(QDateTime createdAt, Cart items, qint64 orderNumber,
                                               TaxCalculation bill) = 0;
};
