/*
 * Sends sale receipts and cash-drawer pulses to the selected printer. Both paths first await
 * _reachablePrinter, so no bytes are built until a refreshed connection is confirmed. A failure to
 * reach the printer or to deliver marks it disconnected in the repository and throws
 * PrinterException.
 */
#include "printing/receipt_print_service.h"

#include "printing/printer_exception.h"
#include "printing/printer_repository.h"
#include "printing/printer_setup_service.h"
#include "escpos/ticket_generator.h"
#include "printing/receipt_builder.h"
#include "shared/result/business_rule_error.h"
#include "shared/models/upi_payment.h"
#include "shared/settings/app_settings.h"
#include "shared/settings/setting_list.h"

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

QCoro::Task<PrinterSetupDevice> ReceiptPrintService::_reachablePrinter()
{
    const PrinterSetupDevice printer = _delivery.selectedPrinter();
    const bool refreshed = co_await _connection->refreshConnection(printer);
    // Both the refresh result and the connection state afterwards must be good. The printer is
    // marked disconnected before the throw so the stored state matches what was found.
    if (!refreshed || !_connection->isConnectedTo(printer)) {
        _printers->markPrinterDisconnected(printer);
        throw PrinterException(unreachableMessage);
    }
    co_return printer;
}

CashDrawer ReceiptPrintService::cashDrawer()
{
    const std::optional<PrinterSetupDevice> printer = _printers->getSelectedPrinter();
    // Reads only the stored ticket format, with no connection check. With no selected printer the
    // answer is CashDrawer::none.
    return printer ? _printers->getTicketFormat(*printer).drawer : CashDrawer::none;
}

QCoro::Task<void> ReceiptPrintService::openCashDrawer()
{
    const PrinterSetupDevice printer = co_await _reachablePrinter();
    const QByteArray pulse =
        TicketGenerator::drawerPulse(_printers->getTicketFormat(printer).drawer);
    // No pulse bytes means the format has no drawer to open. This is raised as a business rule
    // error, so the printer is not marked disconnected.
    if (pulse.isEmpty()) {
        throw BusinessRuleError(noDrawerMessage);
    }
    if (!co_await _delivery.send(printer, pulse, failedMessage)) {
        _printers->markPrinterDisconnected(printer);
        throw PrinterException(notAcceptedMessage);
    }
}

QCoro::Task<void> ReceiptPrintService::printReceipt(qint64 orderNumber, Instant createdAt,
                                                    QList<ReceiptItemModel> items,
                                                    TaxCalculation bill,
                                                    std::optional<Payment> payment,
                                                    bool isDuplicate)
{
    const PrinterSetupDevice printer = co_await _reachablePrinter();

    ReceiptModel receipt{
        .shop = loadShopReceiptSettings(*_settings),
        .orderNumber = orderNumber,
        .createdAt = createdAt,
        .items = std::move(items),
        .bill = bill,
        .payment = std::move(payment),
        .isDuplicate = isDuplicate,
    };
    const QString upiId = _settings->read(setting::upiId).trimmed();
    // The UPI QR data is added only when the setting is on and the trimmed UPI id is valid. The
    // link carries the shop name and the bill's total.
    if (_settings->read(setting::printUpiQr) && upi::isValidId(upiId)) {
        receipt.upiLink = upi::payLink(upiId, _settings->read(setting::shopName), bill.totalAmount);
        receipt.upiId = upiId;
    }
    const QByteArray bytes = _builder->build(receipt, _printers->getTicketFormat(printer));

    const bool accepted = co_await _delivery.send(printer, bytes, failedMessage);
    if (!accepted) {
        _printers->markPrinterDisconnected(printer);
        throw PrinterException(notAcceptedMessage);
    }
}
