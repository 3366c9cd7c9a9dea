/*
 * Pins, for each setting in the shared list, its key, how its stored text is read and how its
 * value is written. Each case goes through one helper that calls valueOf and format on a
 * Setting<T>. Text settings keep their text verbatim, and switches are on only for "true" in any
 * letter case. The tax percentage falls back to 18 on anything that is not a finite number, and
 * the maker web address is trimmed before it is parsed.
 */
#include "data/settings/setting_list.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

namespace {

// One expectation for valueOf: a stored text, or its absence, and the value it must read as.
template <typename T> struct Read {
    std::optional<QString> stored; // nothing: no row, or a NULL value
    T value;
};

// One expectation for format: a value and the exact text it must be stored as.
template <typename T> struct Written {
    T value;
    QString stored;
};

// The setting's key, the values its stored texts read as, and the texts its values are stored as:
// all as every earlier version wrote and read them.
template <typename T>
void expectStoredForms(const Setting<T>& setting, const char* key,
                       std::initializer_list<Read<T>> reads,
                       std::initializer_list<Written<T>> writes)
{
    // Labels each failure with the key, and the nested trace adds which stored text was being
    // read, so a failing case names both.
    SCOPED_TRACE(key);
    EXPECT_EQ(setting.key, QString::fromLatin1(key));
    for (const Read<T>& read : reads) {
        SCOPED_TRACE(read.stored ? "stored \"" + read.stored->toStdString() + '"' : "absent");
        // std::nullopt stands for no row or a NULL value and must give the default, which can
        // differ from what an empty text gives.
        EXPECT_EQ(setting.valueOf(read.stored), read.value);
    }
    for (const Written<T>& written : writes) {
        EXPECT_EQ(setting.format(written.value), written.stored);
    }
}

} // namespace

TEST(SettingListTest, TextsAreKeptExactlyAsWritten)
{
    // Leading and trailing blanks, non-Latin letters and the rupee sign show that nothing is
    // trimmed or re-encoded.
    const QString padded = QStringLiteral("  ராம் Stores ₹ ");
    for (const auto& [text, key] :
         {std::pair{&setting::shopName, "shop_name"},
          std::pair{&setting::shopMobile, "shop_mobile"},
          std::pair{&setting::shopAddress, "shop_address"},
          std::pair{&setting::selectedPrinterAddress, "selected_printer_address"},
          std::pair{&setting::upiId, "upi_id"}}) {
        // For these keys, a missing row and an empty text both read as empty, and an empty value
        // is written as empty.
        expectStoredForms<QString>(*text, key,
                                   {{std::nullopt, {}}, {QString(), {}}, {padded, padded}},
                                   {{padded, padded}, {{}, {}}});
    }
    const QString note = QStringLiteral("Thank you. Visit again");
    // The note differs: a missing row reads as the default note, but a stored empty text stays
    // empty.
    expectStoredForms<QString>(setting::thankYouNote, "thank_you_note",
                               {{std::nullopt, note}, {QString(), QString()}, {padded, padded}},
                               {{note, note}});
}

TEST(SettingListTest, SwitchesAreOnForTrueInAnyLetterCaseOnly)
{
    for (const auto& [toggle, key] :
         {std::pair{&setting::taxEnabled, "tax_enabled"},
          std::pair{&setting::askForPayment, "ask_for_payment"},
          std::pair{&setting::printUpiQr, "print_upi_qr"}}) {
        // Only a case-insensitive "true" counts. "1", "yes" and a leading blank all read as off,
        // and writes always use lowercase.
        expectStoredForms<bool>(*toggle, key,
                                {{std::nullopt, false},
                                 {QStringLiteral("true"), true},
                                 {QStringLiteral("TRUE"), true},
                                 {QStringLiteral("True"), true},
                                 {QStringLiteral("false"), false},
                                 {QStringLiteral("FALSE"), false},
                                 {QStringLiteral("1"), false},
                                 {QStringLiteral("yes"), false},
                                 {QStringLiteral(" true"), false},
                                 {QString(), false}},
                                {{true, QStringLiteral("true")}, {false, QStringLiteral("false")}});
    }
}

TEST(SettingListTest, TheTaxPercentageIsAFiniteNumberElse18)
{
    // Blanks around a number are accepted, but words, infinity and NaN fall back to 18. The
    // written form always has a decimal part, so 18 becomes "18.0" and 0 becomes "0.0".
    expectStoredForms<double>(setting::taxPercentage, "tax_percentage",
                              {{std::nullopt, 18},
                               {QStringLiteral("18"), 18},
                               {QStringLiteral("18.0"), 18},
                               {QStringLiteral(" 12.5 "), 12.5},
                               {QStringLiteral("0"), 0},
                               {QStringLiteral("lots"), 18},
                               {QStringLiteral("inf"), 18},
                               {QStringLiteral("nan"), 18},
                               {QString(), 18}},
                              {{18, QStringLiteral("18.0")},
                               {12.5, QStringLiteral("12.5")},
                               {0.1, QStringLiteral("0.1")},
                               {0, QStringLiteral("0.0")}});
}

TEST(SettingListTest, TheMakerWebAddressIgnoresSurroundingBlanks)
{
    const QUrl address(QStringLiteral("https://corner-shop.example/pos"));
    // Blanks alone read as an empty QUrl, and the written text carries no padding.
    expectStoredForms<QUrl>(setting::makerWebAddress, "maker_web_address",
                            {{std::nullopt, QUrl()},
                             {QStringLiteral("   "), QUrl()},
                             {QStringLiteral(" https://corner-shop.example/pos "), address}},
                            {{address, QStringLiteral("https://corner-shop.example/pos")}});
}
