#pragma once

#include "escpos/ticket_format.h"
#include "printing/tickets/receipt_models.h"
#include "printing/tickets/ticket_delivery.h"

#include <QCoroTask>

#include <memory>

class AppSettings;
class PrinterRepository;
class PrinterSetupService;
class ReceiptBuilder;

// Prints sale receipts on the selected printer, one at a time.
class ReceiptPrintService {
public:
    static inline const QString unreachableMessage =
        QStringLiteral("Printer is not reachable. Ensure it is powered on and connected.");
    static inline const QString notAcceptedMessage =
        QStringLiteral("Printer did not accept the receipt.");
    static inline const QString failedMessage = QStringLiteral("Printing failed");
    static inline const QString noDrawerMessage =
        QStringLiteral("No cash drawer is set up for this printer");

    ReceiptPrintService(std::shared_ptr<PrinterRepository> printers,
                        std::shared_ptr<PrinterSetupService> connection,
                        std::shared_ptr<const ReceiptBuilder> builder,
                        std::shared_ptr<const AppSettings> settings);

    // Completes once the printer has taken the receipt. Printer failures throw PrinterException
    // with TicketDelivery::noPrinterMessage or one of the messages above; the printer stays
    // selected, marked not connected, so the next print tries it again. A printer out of paper
    // or with its cover open fails with TicketDelivery's message for it and stays connected.
    // Errors of the settings store or the layout pass unchanged.
    QCoro::Task<void> printReceipt(qint64 orderNumber, Instant createdAt,
                                   QList<ReceiptItemModel> items, TaxCalculation bill,
                                   std::optional<Payment> payment = std::nullopt,
                                   bool isDuplicate = false);

    // The cash drawer on the selected printer; none without a selected printer.
    CashDrawer cashDrawer();

    // Sends the drawer pulse alone to the selected printer, with the same printer failures as a
    // receipt; a printer without a drawer fails as a broken business rule (noDrawerMessage).
    QCoro::Task<void> openCashDrawer();

private:
    std::shared_ptr<PrinterRepository> _printers;
    std::shared_ptr<const ReceiptBuilder> _builder;
    std::shared_ptr<const AppSettings> _settings;
    TicketDelivery _delivery;
};
