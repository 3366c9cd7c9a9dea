#pragma once

#include "shared/result/failure.h"

#include <QString>

#include <optional>

// What a load or a report tells the user once: a success, a failure, or both (the PDF was saved,
// printing it failed).
struct ReportsNotice {
    std::optional<QString> success;
    std::optional<Failure> failure;

    bool operator==(const ReportsNotice&) const = default;
};
