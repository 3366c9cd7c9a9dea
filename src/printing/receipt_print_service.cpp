#include "printing/receipt_print_service.h"

#include "printing/printer_exception.h"
#include "printing/printer_repository.h"
#include "printing/printer_setup_service.h"
#include "printing/receipt_builder.h"

#include <exception>

ReceiptPrintService::ReceiptPrintService(std::shared_ptr<PrinterRepository> printers,
                                         std::shared_ptr<PrinterSetupService> connection,
                                         std::shared_ptr<const ReceiptBuilder> builder,
                                         std::shared_ptr<AppDatabase> database)
    : _printers(std::move(printers))
    , _connection(std::move(connection))
    , _builder(std::move(builder))
    , _database(std::move(database))
{
}

QCoro::Task<void> ReceiptPrintService::printReceipt(qint64 orderNumber, Instant createdAt,
                                                    QList<ReceiptItemModel> items, bool taxEnabled,
                                                    double subtotal, double taxAmount,
                                                    double taxPercentage, double total,
                                                    bool isDuplicate)
{
    const std::optional<PrinterSetupDevice> printer = _printers->getSelectedPrinter();
    if (!printer) {
        throw PrinterException(noPrinterMessage);
    }
    const bool refreshed = co_await _connection->refreshConnection(*printer);
    if (!refreshed || !_connection->isConnectedTo(*printer)) {
        _printers->markPrinterDisconnected(*printer);
        throw PrinterException(unreachableMessage);
    }

    const ReceiptModel receipt{
        .shop = loadShopReceiptSettings(*_database),
        .orderNumber = orderNumber,
        .createdAt = createdAt,
        .items = std::move(items),
        .total = total,
        .taxEnabled = taxEnabled,
        .taxPercentage = taxPercentage,
        .taxAmount = taxAmount,
        .subtotal = subtotal,
        .isDuplicate = isDuplicate,
    };
    const QByteArray bytes = _builder->build(receipt);

    bool accepted = false;
    try {
        accepted = co_await _connection->sendBytes(*printer, bytes);
    } catch (const std::exception&) {
        _printers->markPrinterDisconnected(*printer);
        throw PrinterException(failedMessage);
    }
    if (!accepted) {
        _printers->markPrinterDisconnected(*printer);
        throw PrinterException(notAcceptedMessage);
    }
}
