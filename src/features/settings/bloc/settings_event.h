#pragma once

#include <QString>

#include <variant>

namespace SettingsEvent {

struct Started {};
struct TaxEnabledChanged {
    bool value;
};
// The form's texts as typed.
struct SaveRequested {
    QString shopName;
    QString mobile;
    QString address;
    QString thankYou;
    bool taxEnabled;
    double taxPercentage;
    bool askForPayment = false;
    QString upiId;
    bool printUpiQr = false;
};

using Any = std::variant<Started, TaxEnabledChanged, SaveRequested>;

// "SettingsEvent.started()" and so on.
// Declared here so that argument-dependent lookup finds it for the event variant.
QString toString(const Any& event);

} // namespace SettingsEvent

