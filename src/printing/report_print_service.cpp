#include "printing/report_print_service.h"

#include "printing/printer_exception.h"
#include "printing/printer_repository.h"
#include "printing/printer_setup_service.h"
#include "printing/report_receipt_builder.h"

ReportPrintService::ReportPrintService(std::shared_ptr<PrinterRepository> printers,
                                       std::shared_ptr<PrinterSetupService> connection,
                                       std::shared_ptr<const ReportReceiptBuilder> builder,
                                       std::shared_ptr<const AppSettings> settings)
    : _printers(std::move(printers))
    , _connection(std::move(connection))
    , _builder(std::move(builder))
    , _settings(std::move(settings))
    , _delivery(_printers, _connection)
{
}

QCoro::Task<void> ReportPrintService::printSalesReport(QDate startDate, QDate endDate,
                                                       Instant generatedAt,
                                                       MonthlySalesReportModel report)
{
    const PrinterSetupDevice printer = _delivery.selectedPrinter();
    // A live connection is used as it is; unlike a sale receipt, a report does not refresh it.
    if (!_connection->isConnectedTo(printer)) {
        const bool connected = co_await _connection->connect(printer);
        if (!connected) {
            throw PrinterException(notConnectedMessage, FailureKind::printerNotConnected);
        }
    }

    const ReportReceiptModel model{
        .shopSettings = loadShopReceiptSettings(*_settings),
        .report = std::move(report),
        .startDate = startDate,
        .endDate = endDate,
        .generatedAt = generatedAt,
    };
    const QByteArray bytes = _builder->build(model, _printers->getTicketFormat(printer));

    const bool accepted = co_await _delivery.send(printer, bytes, failedMessage);
    if (!accepted) {
        // A printer that is still connected merely refused this ticket (the connection may be
        // busy with another one); only a lost connection is recorded.
        if (!_connection->isConnectedTo(printer)) {
            _printers->markPrinterDisconnected(printer);
        }
        throw PrinterException(notAcceptedMessage);
    }
}
