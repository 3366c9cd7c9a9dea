#pragma once

#include "escpos/ticket_format.h"
#include "printing/setup/printer_discovery.h"
#include "printing/setup/printer_kind.h"
#include "printing/setup/printer_readiness.h"
#include "printing/setup/printer_setup_device.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

// Whether the platform sees a device on an interface.
enum class PrinterHardwareStatus { present, noDevice };

// The program's one printer connection: at most one active printer, connected, refreshed, fed
// with tickets and disconnected here, plus the printer scan. No operation throws: failures give
// false and a diagnostic line, and an operation that meets another one running is refused, not
// queued.
//
// connect() and disconnect() hide QObject's functions of the same names inside implementations;
// call QObject::connect there.
class PrinterSetupService : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The interfaces this platform offers, in the order they are offered.
    virtual QList<PrinterKind> supportedPrinterTypes() const = 0;

    virtual std::optional<PrinterSetupDevice> activePrinter() const = 0;
    // Whether the active printer has the printer's id.
    virtual bool isConnectedTo(const PrinterSetupDevice& printer) const = 0;

    virtual QCoro::Task<bool> connect(PrinterSetupDevice printer) = 0;
    virtual QCoro::Task<bool> disconnect(PrinterSetupDevice printer) = 0;
    // Drops the connection and connects again; done before every ticket.
    virtual QCoro::Task<bool> refreshConnection(PrinterSetupDevice printer) = 0;
    // Asks the active printer whether it can print now, just before a ticket. A printer that
    // cannot tell (not a network printer, not active, busy, silent, or answering nonsense) counts
    // as ready.
    virtual QCoro::Task<PrinterReadiness> readiness(PrinterSetupDevice printer) = 0;
    // Writes one whole ticket to the active printer.
    virtual QCoro::Task<bool> sendBytes(PrinterSetupDevice printer, QByteArray bytes) = 0;
    // Forgets an active printer of that kind without announcing a loss.
    virtual void markDisconnectedByType(PrinterKind kind) = 0;
    // Starts a scan for printers of that kind. The timeout is only reported; whoever listens
    // decides how long to wait.
    virtual std::unique_ptr<PrinterDiscovery> discover(std::chrono::milliseconds timeout,
                                                       PrinterKind kind) = 0;
    // Refreshes the connection and prints the test ticket in the printer's format.
    virtual QCoro::Task<bool> sendTestPrint(PrinterSetupDevice printer, TicketFormat format) = 0;

signals:
    // An active printer's connection was lost without being asked to end.
    void connectionLostStream(const PrinterSetupDevice& printer);
    // The platform's hardware status per interface. The installed-printer transport of this
    // platform reports no device changes, so the real service never emits these.
    void usbStatus(PrinterHardwareStatus status);
    void bluetoothStatus(PrinterHardwareStatus status);
};
