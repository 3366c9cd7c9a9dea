#include "features/home/domain/pos_service.h"

#include "data/database/app_database.h"
#include "data/helper/category_helper.h"
#include "data/helper/products_helper.h"
#include "data/helper/sales_helper.h"
#include "printing/setup/printer_exception.h"
#include "printing/tickets/receipt_print_service.h"
#include "shared/billing/tax_switch.h"
#include "shared/format/number_text.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPos, "tillora.pos")

PosService::PosService(std::shared_ptr<ProductsHelper> products,
                       std::shared_ptr<CategoryHelper> categories, std::shared_ptr<SalesHelper> sales,
                       std::shared_ptr<ReceiptPrintService> receipts,
                       std::shared_ptr<AppDatabase> database)
    : _products(std::move(products))
    , _categories(std::move(categories))
    , _sales(std::move(sales))
    , _receipts(std::move(receipts))
    , _database(std::move(database))
{
}

QList<ProductPtr> PosService::getProducts() { return _products->getProducts(); }

QStringList PosService::getCategories() { return _categories->getCategoryNamesWithAll(); }

QList<ProductPtr> PosService::findProductsByBarcode(const QString& barcode)
{
    return _products->findByBarcode(barcode);
}

TaxCalculation PosService::_billFor(double subtotal)
{
    const bool taxEnabled = taxswitch::isOn(
        _database->getAppSetting(QStringLiteral("tax_enabled")).value_or(QString()));
    const double percentage =
        numbertext::parseFinite(
            _database->getAppSetting(QStringLiteral("tax_percentage")).value_or(QStringLiteral("18")))
            .value_or(18);
    return TaxCalculation::from(taxEnabled, subtotal, percentage);
}

QCoro::Task<void> PosService::printBill(Cart items, qint64 totalItems, double subtotal)
{
    if (items.isEmpty()) {
        throw PrinterException(QStringLiteral("Cart is empty"));
    }
    const TaxCalculation bill = _billFor(subtotal);
    const RecordedSaleModel sale = _sales->recordSale(items, bill, totalItems);
    co_await _printReceipt(sale.orderNumber, sale.createdAt, std::move(items), bill);
}

RecordedSaleModel PosService::recordSale(const Cart& items, const TaxCalculation& bill, qint64 totalItems)
{
    return _sales->recordSale(items, bill, totalItems);
}

void PosService::updateSale(const Cart& items, const QString& orderId, const TaxCalculation& bill,
                            qint64 totalItems)
{
    _sales->updateSale(items, orderId, bill, totalItems);
}

QCoro::Task<void> PosService::printUpdatedBill(QDateTime createdAt, Cart items, qint64 orderNumber,
                                               TaxCalculation bill)
{
    const Instant instant{std::chrono::milliseconds(createdAt.toMSecsSinceEpoch())};
    co_await _printReceipt(orderNumber, instant, std::move(items), bill);
}

QCoro::Task<void> PosService::_printReceipt(qint64 orderNumber, Instant createdAt, Cart items,
                                            TaxCalculation bill)
{
    QList<ReceiptItemModel> lines;
    for (const CartItemPtr& item : items) {
        lines.append({item->productNameSnapshot, item->effectiveQty(), item->lineTotal()});
    }
    // A printer failure passes on as it is; anything else becomes a plain printing failure, so
    // the counter knows the sale itself was stored.
    std::optional<QString> unexpected;
    try {
        co_await _receipts->printReceipt(orderNumber, createdAt, std::move(lines), bill.taxEnabled,
                                         bill.subtotal, bill.taxAmount, bill.taxPercentage,
                                         bill.totalAmount);
    } catch (const PrinterException&) {
        throw;
    } catch (const std::exception& error) {
        unexpected = QString::fromUtf8(error.what());
    }
    if (unexpected) {
        qCDebug(lcPos) << "Printing a bill failed:" << *unexpected;
        throw PrinterException(QStringLiteral("Printing failed"));
    }
}
