/*
 * Loading, success and an optional error, compared member by member.
 */
#pragma once

#include <QString>

#include <optional>

struct SetupState {
    bool isLoading = false;
    bool isSuccess = false;
    std::optional<QString> errorMessage;

    bool operator==(const SetupState&) const = default;
};
