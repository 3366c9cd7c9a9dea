#include "printing/receipt_print_service.h"

#include "printing/printer_exception.h"
#include "printing/printer_repository.h"
#include "printing/printer_setup_service.h"
#include "printing/receipt_builder.h"

ReceiptPrintService::ReceiptPrintService(std::shared_ptr<PrinterRepository> printers,
                                         std::shared_ptr<PrinterSetupService> connection,
                                         std::shared_ptr<const ReceiptBuilder> builder,
                                         std::shared_ptr<const AppSettings> settings)
    : _printers(std::move(printers))
    , _connection(std::move(connection))
    , _builder(std::move(builder))
    , _settings(std::move(settings))
    , _delivery(_printers, _connection)
{
}

QCoro::Task<void> ReceiptPrintService::printReceipt(qint64 orderNumber, Instant createdAt,
                                                    QList<ReceiptItemModel> items,
                                                    TaxCalculation bill, bool isDuplicate)
{
    const PrinterSetupDevice printer = _delivery.selectedPrinter();
    const bool refreshed = co_await _connection->refreshConnection(printer);
    if (!refreshed || !_connection->isConnectedTo(printer)) {
        _printers->markPrinterDisconnected(printer);
        throw PrinterException(unreachableMessage);
    }

    const ReceiptModel receipt{
        .shop = loadShopReceiptSettings(*_settings),
        .orderNumber = orderNumber,
        .createdAt = createdAt,
        .items = std::move(items),
        .bill = bill,
        .isDuplicate = isDuplicate,
    };
    const QByteArray bytes = _builder->build(receipt, _printers->getTicketFormat(printer));

    const bool accepted = co_await _delivery.send(printer, bytes, failedMessage);
    if (!accepted) {
        _printers->markPrinterDisconnected(printer);
        throw PrinterException(notAcceptedMessage);
    }
}
