/*
 * Holds everything the settings form shows: the load status, shop details, tax and payment
 * options, and a saving flag. Defaults come from the setting list, and the defaulted equality
 * compares every field.
 */
#pragma once

#include "data/settings/setting_list.h"
#include "shared/result/api_fetch_status.h"

#include <QString>

#include <optional>

struct SettingsState {
    ApiFetchStatus status = ApiFetchStatus::idle;
    QString shopName;
    QString mobile;
    QString address;
    QString thankYou;
    bool isSaving = false;
    bool taxEnabled = setting::taxEnabled.defaultValue;
    double taxPercentage = setting::taxPercentage.defaultValue;
    bool askForPayment = setting::askForPayment.defaultValue;
    QString upiId;
    // Stored only with a UPI ID.
    bool printUpiQr = setting::printUpiQr.defaultValue;

    bool operator==(const SettingsState&) const = default;
};
