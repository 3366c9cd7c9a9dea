#pragma once

#include <QString>

class AppSettings;

// The shop's texts on receipts and printed reports.
struct ShopReceiptSettings {
    QString shopName;
    QString shopAddress;
    QString shopMobile;
    QString thankYouNote;

    bool operator==(const ShopReceiptSettings&) const = default;
};

// The texts as tickets print them, from the settings store: all trimmed; a blank or missing
// shop name is "Tillora" and a blank or missing note "Thank you. Visit again". Database errors
// reach the caller.
ShopReceiptSettings loadShopReceiptSettings(const AppSettings& settings);
