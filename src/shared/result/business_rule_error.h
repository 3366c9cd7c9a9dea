#pragma once

#include <QString>

#include <stdexcept>

// A broken business rule. message(), and what() alike, is the user-facing text.
class BusinessRuleError : public std::logic_error {
public:
    explicit BusinessRuleError(const QString& message)
        : std::logic_error(message.toStdString())
        , _message(message)
    {
    }

    const QString& message() const { return _message; }

private:
    QString _message;
};
