/*
 * Stands in for the platform's installed-printer transport in tests. Every call appends a line
 * with its name, its arguments and its time limit to calls. Answers come from the public fields
 * names, failure and writeSucceeds, which a test sets before or between calls.
 */
#pragma once

#include "printing/transports/installed_printer_transport.h"

#include <stdexcept>

// Installed printers without a printing system: records each call with its limit and answers as
// told.
class FakeInstalledPrinters final : public InstalledPrinterTransport {
public:
    QCoro::Task<QStringList> installedPrinters(std::chrono::milliseconds limit) override
    {
        calls << QStringLiteral("list %1").arg(limit.count());
        if (failure) {
            // When failure is set, listing and opening throw its text; write and close ignore it.
            throw std::runtime_error(failure->toStdString());
        }
        co_return names;
    }

    QCoro::Task<bool> open(QString name, std::chrono::milliseconds limit) override
    {
        calls << QStringLiteral("open %1 %2").arg(name).arg(limit.count());
        if (failure) {
            throw std::runtime_error(failure->toStdString());
        }
        // Opening succeeds only for a name present in names.
        co_return names.contains(name);
    }

    QCoro::Task<bool> write(QByteArray bytes, std::chrono::milliseconds limit) override
    {
        calls << QStringLiteral("write %1 %2").arg(bytes.size()).arg(limit.count());
        // Bytes are kept even when writeSucceeds is false, so a test sees what was attempted.
        written += bytes;
        co_return writeSucceeds;
    }

    QCoro::Task<bool> close(std::chrono::milliseconds limit) override
    {
        calls << QStringLiteral("close %1").arg(limit.count());
        co_return true;
    }

    QStringList names;
    std::optional<QString> failure;
    bool writeSucceeds = true;
    QStringList calls;
    QByteArray written;
};
