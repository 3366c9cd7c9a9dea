#include "features/settings/domain/settings_service.h"

#include "data/database/app_database.h"
#include "shared/format/number_text.h"

SettingsService::SettingsService(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

QHash<QString, QString> SettingsService::getSettings()
{
    const auto read = [this](const char* key, const QString& fallback) {
        return _database->getAppSetting(QString::fromLatin1(key)).value_or(fallback);
    };
    return {
        {QStringLiteral("shopName"), read("shop_name", {})},
        {QStringLiteral("mobile"), read("shop_mobile", {})},
        {QStringLiteral("address"), read("shop_address", {})},
        {QStringLiteral("thankYou"), read("thank_you_note", QStringLiteral("Thank you. Visit again"))},
        {QStringLiteral("taxEnabled"), read("tax_enabled", QStringLiteral("false"))},
        {QStringLiteral("taxPercentage"), read("tax_percentage", QStringLiteral("18"))},
    };
}

void SettingsService::saveSettings(const StoreSettingsValues& values)
{
    _database->saveAppSettings({
        {QStringLiteral("shop_name"), values.shopName},
        {QStringLiteral("shop_mobile"), values.mobile},
        {QStringLiteral("shop_address"), values.address},
        {QStringLiteral("thank_you_note"), values.thankYou},
        {QStringLiteral("tax_enabled"), values.taxEnabled ? QStringLiteral("true") : QStringLiteral("false")},
        {QStringLiteral("tax_percentage"), numbertext::shortestWithPoint(values.taxPercentage)},
    });
}
