#pragma once

#include "shared/result/failure.h"

#include <QString>

#include <utility>
#include <variant>

// The outcome of a service call: either a value or a failure (its kind and user-facing message),
// never both.
template <typename T>
class ResponseResult {
public:
    static ResponseResult success(T value) { return ResponseResult(std::move(value)); }
    static ResponseResult failure(Failure error) { return ResponseResult(std::move(error)); }
    static ResponseResult failure(QString message)
    {
        return failure(Failure{FailureKind::general, std::move(message)});
    }

    bool isSuccess() const { return std::holds_alternative<T>(_outcome); }
    bool isFailure() const { return !isSuccess(); }

    // Only valid on success / failure respectively; std::get throws on misuse.
    const T& value() const { return std::get<T>(_outcome); }
    const QString& errorMessage() const { return std::get<Failure>(_outcome).message; }
    FailureKind errorKind() const { return std::get<Failure>(_outcome).kind; }
    // On failure: its message, or `fallback` when the failure carries none.
    QString errorMessageOr(const QString& fallback) const
    {
        return errorMessage().isEmpty() ? fallback : errorMessage();
    }
    // On failure: the failure, with `fallback` for its message when it carries none.
    Failure failureOr(const QString& fallback) const { return {errorKind(), errorMessageOr(fallback)}; }

    bool operator==(const ResponseResult&) const = default;

private:
    explicit ResponseResult(T value) : _outcome(std::move(value)) {}
    explicit ResponseResult(Failure error) : _outcome(std::move(error)) {}

    std::variant<T, Failure> _outcome;
};

// A service call that succeeds without a value.
using VoidResult = ResponseResult<std::monostate>;
