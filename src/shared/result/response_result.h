#pragma once

#include <QString>

#include <utility>
#include <variant>

// The outcome of a service call: either a value or a user-facing error message, never both.
template <typename T>
class ResponseResult {
public:
    static ResponseResult success(T value) { return ResponseResult(std::move(value)); }
    static ResponseResult failure(QString message) { return ResponseResult(Error{std::move(message)}); }

    bool isSuccess() const { return std::holds_alternative<T>(_outcome); }
    bool isFailure() const { return !isSuccess(); }

    // Only valid on success / failure respectively; std::get throws on misuse.
    const T& value() const { return std::get<T>(_outcome); }
    const QString& errorMessage() const { return std::get<Error>(_outcome).message; }
    // On failure: its message, or `fallback` when the failure carries none.
    QString errorMessageOr(const QString& fallback) const
    {
        return errorMessage().isEmpty() ? fallback : errorMessage();
    }

    bool operator==(const ResponseResult&) const = default;

private:
    struct Error {
        QString message;
        bool operator==(const Error&) const = default;
    };

    explicit ResponseResult(T value) : _outcome(std::move(value)) {}
    explicit ResponseResult(Error error) : _outcome(std::move(error)) {}

    std::variant<T, Error> _outcome;
};

// A service call that succeeds without a value.
using VoidResult = ResponseResult<std::monostate>;
