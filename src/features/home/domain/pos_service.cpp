/*
 * Implements the sales counter's repository by passing catalogue and storage calls to the product,
 * category and sales helpers and printing through the receipt service. A new sale runs bill,
 * payment check, record, then print, so a failure before recording leaves nothing stored, while a
 * failure after it surfaces only as a PrinterException. An edited order is stored through
 * updateSale and printed separately through printUpdatedBill, which reuses the same receipt path
 * with the order's original number and time.
 */
#include "features/home/domain/pos_service.h"

#include "data/helper/category_helper.h"
#include "data/helper/products_helper.h"
#include "data/helper/sales_helper.h"
#include "data/settings/app_settings.h"
#include "printing/setup/printer_exception.h"
#include "printing/tickets/receipt_print_service.h"
#include "shared/result/business_rule_error.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPos, "tillora.pos")

PosService::PosService(std::shared_ptr<ProductsHelper> products,
                       std::shared_ptr<CategoryHelper> categories, std::shared_ptr<SalesHelper> sales,
                       std::shared_ptr<ReceiptPrintService> receipts,
                       std::shared_ptr<AppSettings> settings)
    : _products(std::move(products))
    , _categories(std::move(categories))
    , _sales(std::move(sales))
    , _receipts(std::move(receipts))
    , _settings(std::move(settings))
{
}

QList<ProductPtr> PosService::getProducts() { return _products->getProducts(); }

QStringList PosService::getCategories() { return _categories->getCategoryNamesWithAll(); }

QList<ProductPtr> PosService::findProductsByBarcode(const QString& barcode)
{
    return _products->findByBarcode(barcode);
}

TaxCalculation PosService::billFor(const Cart& items)
{
    // Reads the tax settings on every call, so the bill follows the settings as they are at the
    // moment of calling.
    return TaxCalculation::from(items, _settings->taxSettings());
}

QCoro::Task<void> PosService::printBill(Cart items, std::optional<Payment> payment)
{
    // An empty cart fails in recordSale as a broken rule, never as a printing failure: the
    // counter reads a printing failure as "the sale is saved".
    const TaxCalculation bill = billFor(items);
    // The change is worked out again for the bill as recorded.
    std::optional<Payment> settled;
    if (payment) {
        // Throwing here, before recordSale, means a refused payment leaves no stored sale.
        settled = payment->settledFor(bill.totalAmount);
        if (!settled) {
            throw BusinessRuleError(payment::shortMessage);
        }
    }
    // The recorded sale supplies the order number and creation time the bill is printed with.
    const RecordedSaleModel sale = _sales->recordSale(items, bill, cart::totalItems(items), settled);
    co_await _printReceipt(sale.orderNumber, sale.createdAt, std::move(items), bill, settled);
}

RecordedSaleModel PosService::recordSale(const Cart& items, const TaxCalculation& bill, qint64 totalItems)
{
    return _sales->recordSale(items, bill, totalItems);
}

void PosService::updateSale(const Cart& items, const QString& orderId, const TaxCalculation& bill,
                            qint64 totalItems, const std::optional<Payment>& payment)
{
    _sales->updateSale(items, orderId, bill, totalItems, payment);
}

QCoro::Task<void> PosService::printUpdatedBill(QDateTime createdAt, Cart items, qint64 orderNumber,
                                               TaxCalculation bill, std::optional<Payment> payment)
{
    // The stored time is carried over in milliseconds since the epoch, so the reprint shows the
    // order's original time, not the time of printing.
    const Instant instant{std::chrono::milliseconds(createdAt.toMSecsSinceEpoch())};
    co_await _printReceipt(orderNumber, instant, std::move(items), bill, payment);
}

// Any drawer kind other than none counts as present.
bool PosService::hasCashDrawer() { return _receipts->cashDrawer() != CashDrawer::none; }

QCoro::Task<void> PosService::openCashDrawer() { co_await _receipts->openCashDrawer(); }

QCoro::Task<void> PosService::_printReceipt(qint64 orderNumber, Instant createdAt, Cart items,
                                            TaxCalculation bill, std::optional<Payment> payment)
{
    QList<ReceiptItemModel> lines;
    // Each receipt line takes the product name as captured in the cart, the effective quantity and
    // the line total.
    for (const CartItemPtr& item : items) {
        lines.append({item->productNameSnapshot, item->effectiveQty(), item->lineTotal()});
    }
    // A printer failure passes on as it is; anything else becomes a plain printing failure, so
    // the counter knows the sale itself was stored.
    std::optional<QString> unexpected;
    try {
        co_await _receipts->printReceipt(orderNumber, createdAt, std::move(lines), bill, payment);
    } catch (const PrinterException&) {
        throw;
    } catch (const std::exception& error) {
        unexpected = QString::fromUtf8(error.what());
    }
    // The message is held and the replacement exception thrown after the try, so the counter sees
    // only the generic text while the cause goes to the debug log.
    if (unexpected) {
        qCDebug(lcPos) << "Printing a bill failed:" << *unexpected;
        throw PrinterException(QStringLiteral("Printing failed"));
    }
}
