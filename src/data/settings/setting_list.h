#pragma once

#include "data/settings/setting.h"

#include <QString>
#include <QUrl>

#include <array>
#include <utility>

// Every setting the program keeps, each declared once. A new setting is one more line here; read
// and write it through AppSettings.
namespace setting {

// The shop's details: first-run setup writes the name and mobile, the store settings all four.
inline const Setting<QString> shopName{.key = QStringLiteral("shop_name"), .defaultValue = {}};
inline const Setting<QString> shopMobile{.key = QStringLiteral("shop_mobile"), .defaultValue = {}};
inline const Setting<QString> shopAddress{.key = QStringLiteral("shop_address"),
                                          .defaultValue = {}};
inline const Setting<QString> thankYouNote{.key = QStringLiteral("thank_you_note"),
                                           .defaultValue =
                                               QStringLiteral("Thank you. Visit again")};

// Tax on every bill, as the store settings save it.
inline const Setting<bool> taxEnabled{.key = QStringLiteral("tax_enabled"), .defaultValue = false};
inline const Setting<double> taxPercentage{.key = QStringLiteral("tax_percentage"),
                                           .defaultValue = 18};

// Payments at the counter: whether a bill asks how it was paid before it is printed, the shop's
// UPI ID (empty when the shop takes no UPI) and whether bills carry a QR code to pay it.
inline const Setting<bool> askForPayment{.key = QStringLiteral("ask_for_payment"),
                                         .defaultValue = false};
inline const Setting<QString> upiId{.key = QStringLiteral("upi_id"), .defaultValue = {}};
inline const Setting<bool> printUpiQr{.key = QStringLiteral("print_upi_qr"), .defaultValue = false};

// The `address` of the selected printer's row in `printers`; absent when none is selected.
inline const Setting<QString> selectedPrinterAddress{
    .key = QStringLiteral("selected_printer_address"), .defaultValue = {}};

// The address at the foot of PDF reports; never written by the program, empty means no line.
inline const Setting<QUrl> makerWebAddress{.key = QStringLiteral("maker_web_address"),
                                           .defaultValue = {}};

// Per user: the router lets the user reach the counter only once this is set.
inline const PreferenceFlag setupCompleted{.key = QStringLiteral("setup_completed"),
                                           .defaultValue = false};

// What a new, upgraded or repaired file is given for keys it has no row for, in this order.
// Earlier versions seeded the percentage without the ".0" a save writes, and files still hold it.
inline const std::array<std::pair<QString, QString>, 3> seeded{{
    thankYouNote.entry(thankYouNote.defaultValue),
    taxEnabled.entry(taxEnabled.defaultValue),
    {taxPercentage.key, QStringLiteral("18")},
}};

} // namespace setting
