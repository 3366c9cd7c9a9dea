#include "features/setup/domain/setup_service.h"

#include "data/database/app_database.h"
#include "shared/preferences/preferences_store.h"

namespace {

const QString shopNameKey = QStringLiteral("shop_name");
const QString shopMobileKey = QStringLiteral("shop_mobile");

} // namespace

SetupService::SetupService(std::shared_ptr<AppDatabase> database,
                           std::shared_ptr<PreferencesStore> preferences)
    : _database(std::move(database))
    , _preferences(std::move(preferences))
{
}

bool SetupService::isSetupCompleted() const
{
    return _preferences->readBool(setupCompletedKey).value_or(false);
}

void SetupService::saveSetup(const QString& shopName, const QString& mobile)
{
    _database->saveAppSettings({{shopNameKey, shopName}, {shopMobileKey, mobile}});
    if (_database->getAppSetting(shopNameKey) != shopName ||
        _database->getAppSetting(shopMobileKey) != mobile) {
        throw SetupError("Could not verify saved shop details");
    }
    if (!_preferences->writeBool(setupCompletedKey, true) ||
        _preferences->readBool(setupCompletedKey) != true) {
        throw SetupError("Could not verify shop setup completion");
    }
}
