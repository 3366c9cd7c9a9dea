/*
 * Maps StoreSettingsValues to and from AppSettings. getSettings reads each setting through its own
 * key but takes the tax flag and percentage together from taxSettings. saveSettings hands every
 * field to writeAll as a single list of entries.
 */
#include "features/settings/domain/settings_service.h"

#include "data/settings/app_settings.h"

SettingsService::SettingsService(std::shared_ptr<AppSettings> settings)
    : _settings(std::move(settings))
{
}

StoreSettingsValues SettingsService::getSettings()
{
    // Tax is read as one pair, and its two fields fill the tax flag and percentage.
    const TaxSettings tax = _settings->taxSettings();
    return StoreSettingsValues{
        .shopName = _settings->read(setting::shopName),
        .mobile = _settings->read(setting::shopMobile),
        .address = _settings->read(setting::shopAddress),
        .thankYou = _settings->read(setting::thankYouNote),
        .taxEnabled = tax.enabled,
        .taxPercentage = tax.percentage,
        .askForPayment = _settings->read(setting::askForPayment),
        .upiId = _settings->read(setting::upiId),
        .printUpiQr = _settings->read(setting::printUpiQr),
    };
}

void SettingsService::saveSettings(const StoreSettingsValues& values)
{
    // Each field becomes an entry through its setting's entry(), which pairs the value with that
    // setting, and all nine go in one call.
    _settings->writeAll({
        setting::shopName.entry(values.shopName),
        setting::shopMobile.entry(values.mobile),
        setting::shopAddress.entry(values.address),
        setting::thankYouNote.entry(values.thankYou),
        setting::taxEnabled.entry(values.taxEnabled),
        setting::taxPercentage.entry(values.taxPercentage),
        setting::askForPayment.entry(values.askForPayment),
        setting::upiId.entry(values.upiId),
        setting::printUpiQr.entry(values.printUpiQr),
    });
}
