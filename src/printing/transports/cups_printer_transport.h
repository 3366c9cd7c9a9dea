#pragma once

#include "printing/transports/installed_printer_transport.h"

#include <optional>

// The printers of the local CUPS server (the one CUPS_SERVER names, else the system's), written
// to as raw queues: the ticket's bytes reach the printer unchanged.
//
// The CUPS client calls block on HTTP requests to the server, so each operation runs on a thread
// of its own (runBlocking) with its own connection, bounded by the operation's limit; the event
// loop never waits on the server. A queue whose device is down accepts a job and keeps it
// "processing" while its backend retries, so a write follows the job's state until it is
// completed and cancels a job that is not completed in time.
class CupsPrinterTransport final : public InstalledPrinterTransport {
public:
    QCoro::Task<QStringList> installedPrinters(std::chrono::milliseconds limit) override;
    QCoro::Task<bool> open(QString name, std::chrono::milliseconds limit) override;
    QCoro::Task<bool> write(QByteArray bytes, std::chrono::milliseconds limit) override;
    QCoro::Task<bool> close(std::chrono::milliseconds limit) override;

private:
    std::optional<QString> _openPrinter;
};
