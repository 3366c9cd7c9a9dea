#pragma once

#include "shared/result/notice.h"

#include <QString>

#include <variant>

namespace CategoryEffect {

// The form's name was refused before anything was saved: only the form tells it.
struct NameRefused {
    QString message;

    bool operator==(const NameRefused&) const = default;
};

// A save, delete or load told as a notice, or a refused name.
using Any = std::variant<Notice, NameRefused>;

} // namespace CategoryEffect
