/*
 * Reads the shop's receipt texts from the settings store, trims them, and gives the shop name and
 * the thank-you note fallbacks when blank.
 */
#include "printing/storage/shop_receipt_settings.h"

#include "data/settings/app_settings.h"
#include "data/settings/setting_list.h"

namespace {

// The trimmed text, or the fallback when that is empty.
QString trimmedOr(const QString& text, const QString& fallback)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

} // namespace

ShopReceiptSettings loadShopReceiptSettings(const AppSettings& settings)
{
    // Address and mobile are only trimmed and may stay empty, while name and note are never empty.
    return ShopReceiptSettings{
        .shopName = trimmedOr(settings.read(setting::shopName), QStringLiteral("Tillora")),
        .shopAddress = settings.read(setting::shopAddress).trimmed(),
        .shopMobile = settings.read(setting::shopMobile).trimmed(),
        .thankYouNote =
            trimmedOr(settings.read(setting::thankYouNote), setting::thankYouNote.defaultValue),
    };
}
