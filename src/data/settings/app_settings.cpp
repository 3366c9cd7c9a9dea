/*
 * Forwards shop settings to the database and per-user flags to the preferences store, and holds no
 * copy of either. The templated read and write in the header reach the database only through
 * _stored and _store, so every read goes to the store.
 */
#include "data/settings/app_settings.h"

#include "data/database/app_database.h"
#include "data/settings/setting_list.h"
#include "shared/preferences/preferences_store.h"

AppSettings::AppSettings(std::shared_ptr<AppDatabase> database,
                         std::shared_ptr<PreferencesStore> preferences)
    : _database(std::move(database))
    , _preferences(std::move(preferences))
{
}

void AppSettings::writeAll(const QList<std::pair<QString, QString>>& entries)
{
    _database->saveAppSettings(entries);
}

bool AppSettings::read(const PreferenceFlag& flag) const
{
    // When the store gives no value, the flag's own default is used, so setupCompleted reads false
    // until it is written.
    return _preferences->readBool(flag.key).value_or(flag.defaultValue);
}

bool AppSettings::write(const PreferenceFlag& flag, bool value)
{
    return _preferences->writeBool(flag.key, value);
}

TaxSettings AppSettings::taxSettings() const
{
    // These are two separate reads. An absent or unreadable percentage falls back to 18 through
    // Setting::valueOf.
    return TaxSettings{.enabled = read(setting::taxEnabled),
                       .percentage = read(setting::taxPercentage)};
}

std::optional<QString> AppSettings::_stored(const QString& key) const
{
    return _database->getAppSetting(key);
}

void AppSettings::_store(const std::pair<QString, QString>& entry)
{
    _database->saveAppSetting(entry.first, entry.second);
}
