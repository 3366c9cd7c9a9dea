/*
 * Builds sale receipts and drawer pulses as ticket layouts and hands them to the delivery with
 * shared receipt rules. printReceipt assembles the receipt model and, when UPI QR printing is
 * enabled and the ID valid, the pay link; the layout closure later receives the shop texts and
 * printer format and calls the builder. The drawer lookup reads only the stored ticket format.
 */
#include "printing/tickets/receipt_print_service.h"

#include "data/settings/app_settings.h"
#include "data/settings/setting_list.h"
#include "escpos/ticket_generator.h"
#include "printing/storage/printer_repository.h"
#include "printing/tickets/receipt_builder.h"
#include "shared/models/upi_payment.h"
#include "shared/result/business_rule_error.h"

namespace {

// The same rules serve receipts and the drawer pulse, so both share the connection handling and
// failure messages.
const TicketRules receiptRules{
    .connection = TicketRules::Connection::refreshedEachTime,
    .refusal = TicketRules::Refusal::marksPrinterDisconnected,
    .unreachableMessage = ReceiptPrintService::unreachableMessage,
    .failedMessage = ReceiptPrintService::failedMessage,
    .notAcceptedMessage = ReceiptPrintService::notAcceptedMessage,
};

} // namespace

// Members initialise in declaration order, so _printers and _settings copy their pointers before
// _delivery's initialiser moves them.
ReceiptPrintService::ReceiptPrintService(std::shared_ptr<PrinterRepository> printers,
                                         std::shared_ptr<PrinterSetupService> connection,
                                         std::shared_ptr<const ReceiptBuilder> builder,
                                         std::shared_ptr<const AppSettings> settings)
    : _printers(printers)
    , _builder(std::move(builder))
    , _settings(settings)
    , _delivery(std::move(printers), std::move(connection), std::move(settings))
{
}

QCoro::Task<void> ReceiptPrintService::printReceipt(qint64 orderNumber, Instant createdAt,
                                                    QList<ReceiptItemModel> items,
                                                    TaxCalculation bill,
                                                    std::optional<Payment> payment,
                                                    bool isDuplicate)
{
    // The shop texts are left empty here; the layout fills them from the texts it is called with.
    ReceiptModel receipt{
        .orderNumber = orderNumber,
        .createdAt = createdAt,
        .items = std::move(items),
        .bill = bill,
        .payment = std::move(payment),
        .isDuplicate = isDuplicate,
    };
    const QString upiId = _settings->read(setting::upiId).trimmed();
    // The link uses the raw shop name setting while the printed ID is trimmed; both stay unset
    // unless QR printing is on and the ID is valid.
    if (_settings->read(setting::printUpiQr) && upi::isValidId(upiId)) {
        receipt.upiLink = upi::payLink(upiId, _settings->read(setting::shopName), bill.totalAmount);
        receipt.upiId = upiId;
    }
    // Captures the builder pointer and the receipt by value so the layout outlives this call, and
    // copies the receipt each time it runs, so it can be called more than once.
    TicketLayout layout = [builder = _builder, receipt = std::move(receipt)](
                              ShopReceiptSettings shop, TicketFormat format) {
        ReceiptModel laidOut = receipt;
        laidOut.shop = std::move(shop);
        return builder->build(laidOut, format);
    };
    return _delivery.print(receiptRules, std::move(layout));
}

CashDrawer ReceiptPrintService::cashDrawer()
{
    const std::optional<PrinterSetupDevice> printer = _printers->getSelectedPrinter();
    // Answers from the stored format only, without contacting the printer.
    return printer ? _printers->getTicketFormat(*printer).drawer : CashDrawer::none;
}

QCoro::Task<void> ReceiptPrintService::openCashDrawer()
{
    TicketLayout pulse = [](const ShopReceiptSettings&, TicketFormat format) {
        QByteArray bytes = TicketGenerator::drawerPulse(format.drawer);
        // An empty pulse means the format has no drawer, so the layout throws and nothing is sent.
        if (bytes.isEmpty()) {
            throw BusinessRuleError(noDrawerMessage);
        }
        return bytes;
    };
    return _delivery.print(receiptRules, std::move(pulse));
}
