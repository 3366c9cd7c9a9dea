#pragma once

#include <QString>

#include <stdexcept>

// A broken business rule. message() is the user-facing text; what() reads "Bad state: " + message.
class BusinessRuleError : public std::logic_error {
public:
    explicit BusinessRuleError(const QString& message)
        : std::logic_error(QStringLiteral("Bad state: %1").arg(message).toStdString())
        , _message(message)
    {
    }

    const QString& message() const { return _message; }

private:
    QString _message;
};
