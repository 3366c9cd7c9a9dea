#pragma once

#include "shared/result/failure.h"

#include <QString>

#include <optional>
#include <utility>

// A message the user is shown once: a success, or a failure with the kind that decides how it is
// shown.
struct Notice {
    QString text;
    // Set for a failure.
    std::optional<FailureKind> failureKind;

    static Notice success(QString text) { return {std::move(text), std::nullopt}; }
    static Notice error(QString text, FailureKind kind = FailureKind::general)
    {
        return {std::move(text), kind};
    }
    static Notice error(const Failure& failure) { return error(failure.message, failure.kind); }

    bool isError() const { return failureKind.has_value(); }

    bool operator==(const Notice&) const = default;
};
