#pragma once

#include "printing/tickets/ticket_delivery.h"
#include "shared/models/report_models.h"
#include "shared/time/clock.h"

#include <QCoroTask>
#include <QDate>

#include <memory>

class AppSettings;
class PrinterRepository;
class PrinterSetupService;
class ReportReceiptBuilder;

// Prints the sales report of a range of days on the selected printer.
class ReportPrintService {
public:
    static inline const QString notConnectedMessage =
        QStringLiteral("Printer is not connected. Connect it from Printer Setup.");
    static inline const QString notAcceptedMessage =
        QStringLiteral("Printer did not accept the report.");
    static inline const QString failedMessage = QStringLiteral("printing failed");

    ReportPrintService(std::shared_ptr<PrinterRepository> printers,
                       std::shared_ptr<PrinterSetupService> connection,
                       std::shared_ptr<const ReportReceiptBuilder> builder,
                       std::shared_ptr<const AppSettings> settings);

    // Completes once the printer has taken the report. Printer failures throw PrinterException
    // with TicketDelivery's messages or one of the messages above; the printer stays
    // selected and is marked not connected only when sending throws or leaves it without a
    // connection. Errors of the settings store or the layout pass unchanged.
    QCoro::Task<void> printSalesReport(QDate startDate, QDate endDate, Instant generatedAt,
                                       MonthlySalesReportModel report);

private:
    std::shared_ptr<const ReportReceiptBuilder> _builder;
    TicketDelivery _delivery;
};
