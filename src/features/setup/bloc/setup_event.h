#pragma once

#include <QString>

#include <variant>

// The shop details as typed, untrimmed.
struct SetupSubmitted {
    QString shopName;
    QString mobile;
};

using SetupEvent = std::variant<SetupSubmitted>;

// "SetupEvent.submitted(shopName: ..., mobile: ...)"
QString toString(const SetupEvent& event);
