/*
 * Prints a sales report by handing TicketDelivery a layout callback instead of finished bytes. The
 * delivery finds the selected printer and makes sure of its connection first. It then calls the
 * callback with the shop's receipt settings and the printer's ticket format, and the callback
 * fills a ReportReceiptModel for ReportReceiptBuilder to turn into bytes.
 */
#include "printing/tickets/report_print_service.h"

#include "printing/tickets/report_receipt_builder.h"

ReportPrintService::ReportPrintService(std::shared_ptr<PrinterRepository> printers,
                                       std::shared_ptr<PrinterSetupService> connection,
                                       std::shared_ptr<const ReportReceiptBuilder> builder,
                                       std::shared_ptr<const AppSettings> settings)
    : _builder(std::move(builder))
    , _delivery(std::move(printers), std::move(connection), std::move(settings))
{
}

QCoro::Task<void> ReportPrintService::printSalesReport(QDate startDate, QDate endDate,
                                                       Instant generatedAt,
                                                       MonthlySalesReportModel report)
{
    // Unlike a sale receipt, a report uses a live connection as it is.
    static const TicketRules rules{
        .connection = TicketRules::Connection::connectedWhenNeeded,
        .refusal = TicketRules::Refusal::marksLostConnectionOnly,
        .unreachableMessage = notConnectedMessage,
        .unreachableKind = FailureKind::printerNotConnected,
        .failedMessage = failedMessage,
        .notAcceptedMessage = notAcceptedMessage,
    };
    // The callback owns what it needs, the builder's shared pointer and the moved report, so it
    // stays usable after this call's arguments are gone.
    TicketLayout layout = [builder = _builder, startDate, endDate, generatedAt,
                           report = std::move(report)](ShopReceiptSettings shop,
                                                       TicketFormat format) {
        // The callback is not mutable, so each call copies the report into the model instead of
        // moving it.
        const ReportReceiptModel model{
            .shopSettings = std::move(shop),
            .report = report,
            .startDate = startDate,
            .endDate = endDate,
            .generatedAt = generatedAt,
        };
        return builder->build(model, format);
    };
    return _delivery.print(rules, std::move(layout));
}
