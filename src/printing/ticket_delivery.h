#pragma once

#include "printing/printer_setup_device.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <memory>

class PrinterRepository;
class PrinterSetupService;

// The steps every ticket takes to the selected printer, whatever it prints: finding the printer
// and handing it the bytes. How the connection is made sure of, and what a refusal means, stay
// with each kind of ticket.
class TicketDelivery {
public:
    static inline const QString noPrinterMessage =
        QStringLiteral("No printer selected. Connect a printer in Printer Setup.");
    static inline const QString outOfPaperMessage = QStringLiteral("Printer is out of paper");
    static inline const QString coverOpenMessage = QStringLiteral("Printer cover is open");

    TicketDelivery(std::shared_ptr<PrinterRepository> printers,
                   std::shared_ptr<PrinterSetupService> connection);

    // The selected printer. Throws PrinterException(noPrinterMessage), of the kind
    // noPrinterSelected, when there is none.
    PrinterSetupDevice selectedPrinter() const;

    // Sends the whole ticket and tells whether the printer accepted it. A printer that reports
    // it is out of paper or its cover is open gets nothing: PrinterException(outOfPaperMessage or
    // coverOpenMessage) is thrown and the printer stays connected. When sending throws, the
    // printer is marked not connected (it stays selected) and PrinterException(failedMessage) is
    // thrown instead.
    QCoro::Task<bool> send(PrinterSetupDevice printer, QByteArray bytes,
                           QString failedMessage) const;

private:
    std::shared_ptr<PrinterRepository> _printers;
    std::shared_ptr<PrinterSetupService> _connection;
};
