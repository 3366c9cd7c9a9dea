#pragma once

#include "escpos/ticket_format.h"
#include "printing/setup/printer_setup_device.h"
#include "printing/storage/shop_receipt_settings.h"
#include "shared/result/failure.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

class AppSettings;
class PrinterRepository;
class PrinterSetupService;

// What sets one kind of ticket apart on its way to the selected printer.
struct TicketRules {
    enum class Connection {
        // Refreshed before every ticket; a printer that cannot be reached is marked not connected.
        refreshedEachTime,
        // A live connection is used as it is, else it is connected once; a failure marks nothing.
        connectedWhenNeeded,
    };
    enum class Refusal {
        // A ticket the printer did not accept marks it not connected.
        marksPrinterDisconnected,
        // Only a refusal that leaves the printer without a connection marks it: a connected
        // printer merely refused this ticket (it may be busy with another one).
        marksLostConnectionOnly,
    };

    Connection connection = Connection::refreshedEachTime;
    Refusal refusal = Refusal::marksPrinterDisconnected;
    // The failure when the printer cannot be reached or connected.
    QString unreachableMessage;
    FailureKind unreachableKind = FailureKind::printerFailed;
    // The failure when sending throws.
    QString failedMessage;
    // The failure when the printer did not accept the ticket.
    QString notAcceptedMessage;
};

// The ticket's bytes, laid out with the shop's texts for the selected printer's format.
using TicketLayout = std::function<QByteArray(ShopReceiptSettings shop, TicketFormat format)>;

// The one way every ticket takes to the selected printer, whatever it prints: finding the
// printer, making sure of its connection, laying the ticket out and handing it the bytes.
class TicketDelivery {
public:
    static inline const QString noPrinterMessage =
        QStringLiteral("No printer selected. Connect a printer in Printer Setup.");
    static inline const QString outOfPaperMessage = QStringLiteral("Printer is out of paper");
    static inline const QString coverOpenMessage = QStringLiteral("Printer cover is open");

    TicketDelivery(std::shared_ptr<PrinterRepository> printers,
                   std::shared_ptr<PrinterSetupService> connection,
                   std::shared_ptr<const AppSettings> settings);

    // Completes once the printer has taken the ticket. Printer failures throw PrinterException:
    // noPrinterMessage of the kind noPrinterSelected without a selected printer (nothing is laid out), the rules' messages, or,
    // for a printer out of paper or with its cover open, outOfPaperMessage or coverOpenMessage
    // (it gets nothing and stays connected). When sending throws, the printer is marked not
    // connected. The printer stays selected whatever happens. Errors of the settings store or
    // the layout pass unchanged.
    QCoro::Task<void> print(TicketRules rules, TicketLayout layout) const;

private:
    PrinterSetupDevice _selectedPrinter() const;
    QCoro::Task<void> _makeSureOfConnection(PrinterSetupDevice printer, TicketRules rules) const;
    QCoro::Task<bool> _send(PrinterSetupDevice printer, QByteArray bytes,
                            QString failedMessage) const;

    std::shared_ptr<PrinterRepository> _printers;
    std::shared_ptr<PrinterSetupService> _connection;
    std::shared_ptr<const AppSettings> _settings;
};
