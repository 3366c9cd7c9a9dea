#pragma once

#include <QString>

#include <stdexcept>

// A caller passed a value the operation cannot work with. The text form names the argument:
// "Invalid argument (endDate): Must not precede startDate".
class InvalidArgumentError : public std::invalid_argument {
public:
    InvalidArgumentError(const QString& argumentName, const QString& message)
        : std::invalid_argument(
              QStringLiteral("Invalid argument (%1): %2").arg(argumentName, message).toStdString())
        , _argumentName(argumentName)
        , _message(message)
    {
    }

    const QString& argumentName() const { return _argumentName; }
    const QString& message() const { return _message; }

private:
    QString _argumentName;
    QString _message;
};
