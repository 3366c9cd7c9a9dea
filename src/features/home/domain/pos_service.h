/*
 * Declares the repository the sales counter uses, built from shared helpers for products,
 * categories and sales, a receipt print service and the app settings. Catalogue and storage calls
 * pass straight to the helpers, while printBill and printUpdatedBill both end in the private
 * _printReceipt, which narrows every printing failure to PrinterException.
 */
#pragma once

#include "features/home/domain/pos_repository.h"

#include <memory>

class AppSettings;
class CategoryHelper;
class ProductsHelper;
class ReceiptPrintService;
class SalesHelper;

class PosService final : public PosRepository {
public:
    PosService(std::shared_ptr<ProductsHelper> products, std::shared_ptr<CategoryHelper> categories,
               std::shared_ptr<SalesHelper> sales, std::shared_ptr<ReceiptPrintService> receipts,
               std::shared_ptr<AppSettings> settings);

    QList<ProductPtr> getProducts() override;
    QStringList getCategories() override;
    QList<ProductPtr> findProductsByBarcode(const QString& barcode) override;
    TaxCalculation billFor(const Cart& items) override;
    QCoro::Task<void> printBill(Cart items, std::optional<Payment> payment) override;
    RecordedSaleModel recordSale(const Cart& items, const TaxCalculation& bill, qint64 totalItems) override;
    void updateSale(const Cart& items, const QString& orderId, const TaxCalculation& bill,
                    qint64 totalItems, const std::optional<Payment>& payment) override;
    QCoro::Task<void> printUpdatedBill(QDateTime createdAt, Cart items, qint64 orderNumber,
                                       TaxCalculation bill, std::optional<Payment> payment) override;
    bool hasCashDrawer() override;
    QCoro::Task<void> openCashDrawer() override;

private:
    /* Shared by new and updated bills; it takes the order number and time from the caller and
       stores nothing itself. */
    QCoro::Task<void> _printReceipt(qint64 orderNumber, Instant createdAt, Cart items, TaxCalculation bill,
                                    std::optional<Payment> payment);

    /* Each dependency is held shared, so the service keeps them alive for its own lifetime. */
    std::shared_ptr<ProductsHelper> _products;
    std::shared_ptr<CategoryHelper> _categories;
    std::shared_ptr<SalesHelper> _sales;
    std::shared_ptr<ReceiptPrintService> _receipts;
    std::shared_ptr<AppSettings> _settings;
};
