#include "printing/storage/shop_receipt_settings.h"

#include "data/database/app_database.h"

namespace {

QString trimmedSetting(AppDatabase& database, const QString& key)
{
    return database.getAppSetting(key).value_or(QString()).trimmed();
}

// The trimmed value, or the fallback when that is empty.
QString withFallback(const QString& trimmed, const QString& fallback)
{
    return trimmed.isEmpty() ? fallback : trimmed;
}

} // namespace

ShopReceiptSettings loadShopReceiptSettings(AppDatabase& database)
{
    return ShopReceiptSettings{
        .shopName = withFallback(trimmedSetting(database, QStringLiteral("shop_name")),
                                 QStringLiteral("Tillora")),
        .shopAddress = trimmedSetting(database, QStringLiteral("shop_address")),
        .shopMobile = trimmedSetting(database, QStringLiteral("shop_mobile")),
        .thankYouNote = withFallback(trimmedSetting(database, QStringLiteral("thank_you_note")),
                                     QStringLiteral("Thank you. Visit again")),
    };
}
