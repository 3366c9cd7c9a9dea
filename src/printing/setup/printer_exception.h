#pragma once

#include <QString>

#include <stdexcept>

// Printing failed; message() is meant for the user and is shown unchanged.
class PrinterException : public std::runtime_error {
public:
    explicit PrinterException(const QString& message)
        : std::runtime_error(message.toStdString())
        , _message(message)
    {
    }

    const QString& message() const { return _message; }

private:
    QString _message;
};
