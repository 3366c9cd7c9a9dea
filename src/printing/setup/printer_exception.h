#pragma once

#include "shared/result/failure.h"

#include <QString>

#include <stdexcept>

// Printing failed; message() is meant for the user and is shown unchanged. The kind tells the
// screens whether Printer Setup can mend it.
class PrinterException : public std::runtime_error {
public:
    explicit PrinterException(const QString& message,
                              FailureKind kind = FailureKind::printerFailed)
        : std::runtime_error(message.toStdString())
        , _failure{kind, message}
    {
    }

    const QString& message() const { return _failure.message; }
    FailureKind kind() const { return _failure.kind; }
    const Failure& failure() const { return _failure; }

    // The kind of any failure: a printer's own, general for everything else.
    static FailureKind kindOf(const std::exception& error)
    {
        const auto* printer = dynamic_cast<const PrinterException*>(&error);
        return printer ? printer->kind() : FailureKind::general;
    }

private:
    Failure _failure;
};
