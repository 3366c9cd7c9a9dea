/*
 * Saves the shop's name and mobile number together, reads both back, and only when they match
 * writes and rereads the setup-completed flag. It throws SetupError on any mismatch or failed flag
 * write.
 */
#include "features/setup/domain/setup_service.h"

#include "data/settings/app_settings.h"
#include "data/settings/setting_list.h"
#include "shared/preferences/preferences_store.h"

SetupService::SetupService(std::shared_ptr<AppSettings> settings)
    : _settings(std::move(settings))
{
}

bool SetupService::isSetupCompleted() const { return _settings->read(setting::setupCompleted); }

void SetupService::saveSetup(const QString& shopName, const QString& mobile)
{
    _settings->writeAll({setting::shopName.entry(shopName), setting::shopMobile.entry(mobile)});
    if (_settings->read(setting::shopName) != shopName ||
        _settings->read(setting::shopMobile) != mobile) {
        throw SetupError("Could not verify saved shop details");
    }
    // The flag is reached only after the details are confirmed, so a failed save of the details
    // leaves it unwritten.
    if (!_settings->write(setting::setupCompleted, true) ||
        !_settings->read(setting::setupCompleted)) {
        throw SetupError("Could not verify shop setup completion");
    }
}
