#include "printing/tickets/receipt_print_service.h"

#include "printing/tickets/receipt_builder.h"

ReceiptPrintService::ReceiptPrintService(std::shared_ptr<PrinterRepository> printers,
                                         std::shared_ptr<PrinterSetupService> connection,
                                         std::shared_ptr<const ReceiptBuilder> builder,
                                         std::shared_ptr<const AppSettings> settings)
    : _builder(std::move(builder))
    , _delivery(std::move(printers), std::move(connection), std::move(settings))
{
}

QCoro::Task<void> ReceiptPrintService::printReceipt(qint64 orderNumber, Instant createdAt,
                                                    QList<ReceiptItemModel> items,
                                                    TaxCalculation bill, bool isDuplicate)
{
    static const TicketRules rules{
        .connection = TicketRules::Connection::refreshedEachTime,
        .refusal = TicketRules::Refusal::marksPrinterDisconnected,
        .unreachableMessage = unreachableMessage,
        .failedMessage = failedMessage,
        .notAcceptedMessage = notAcceptedMessage,
    };
    TicketLayout layout = [builder = _builder, orderNumber, createdAt, items = std::move(items),
                           bill, isDuplicate](ShopReceiptSettings shop, TicketFormat format) {
        const ReceiptModel receipt{
            .shop = std::move(shop),
            .orderNumber = orderNumber,
            .createdAt = createdAt,
            .items = items,
            .bill = bill,
            .isDuplicate = isDuplicate,
        };
        return builder->build(receipt, format);
    };
    return _delivery.print(rules, std::move(layout));
}
