#pragma once

#include "data/settings/setting_list.h"

#include <QString>

#include <memory>

class AppSettings;

// The shop's details, tax and payment settings as the store settings form edits them.
struct StoreSettingsValues {
    QString shopName;
    QString mobile;
    QString address;
    QString thankYou;
    bool taxEnabled = setting::taxEnabled.defaultValue;
    double taxPercentage = setting::taxPercentage.defaultValue;
    bool askForPayment = setting::askForPayment.defaultValue;
    QString upiId;
    bool printUpiQr = setting::printUpiQr.defaultValue;

    bool operator==(const StoreSettingsValues&) const = default;
};

// Reads and writes the store settings. Throws on database failure.
class SettingsService {
public:
    explicit SettingsService(std::shared_ptr<AppSettings> settings);

    // Each setting as stored, or its default when absent.
    StoreSettingsValues getSettings();

    // All of them in one transaction.
    void saveSettings(const StoreSettingsValues& values);

private:
    std::shared_ptr<AppSettings> _settings;
};
