#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>

// The printers installed in the operating system, addressed by name. One printer is open at a
// time. Every operation ends within its limit; running out of time, or a failure of the printing
// system itself, throws std::runtime_error.
class InstalledPrinterTransport {
public:
    virtual ~InstalledPrinterTransport() = default;

    virtual QCoro::Task<QStringList> installedPrinters(std::chrono::milliseconds limit) = 0;

    // Opens the named printer for the tickets that follow; false when there is no such printer.
    virtual QCoro::Task<bool> open(QString name, std::chrono::milliseconds limit) = 0;

    // Prints the bytes unchanged as one job on the open printer; true once the printer has
    // taken them, false when the job failed or no printer is open.
    virtual QCoro::Task<bool> write(QByteArray bytes, std::chrono::milliseconds limit) = 0;

    virtual QCoro::Task<bool> close(std::chrono::milliseconds limit) = 0;
};
