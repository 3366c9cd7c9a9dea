/*
 * Runs SettingsBloc over the real repository, service and AppSettings, backed by a temporary
 * database and an in-memory preferences store. Each test checks both the bloc's state and the raw
 * strings stored under keys such as shop_name and tax_percentage. Every assertion follows bloc.add
 * directly, so the tests rely on each event being fully handled within that call. An EffectLog
 * gathers the notices the bloc tells, and take() hands back what has been told so far.
 */
#include "data/database/app_database.h"
#include "data/settings/app_settings.h"
#include "features/settings/bloc/settings_bloc.h"
#include "features/settings/domain/settings_repository.h"
#include "support/effect_log.h"
#include "support/memory_preferences_store.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace {

// The real service over a real database: what is stored is what the next load shows.
class SettingsBlocTest : public ::testing::Test {
protected:
    // Builds a save request from UTF-8 text with the payment fields left at their defaults; the
    // UPI test then sets them one by one.
    SettingsEvent::Any save(const char* name, const char* mobile, const char* address, const char* note,
                           bool tax, double percentage)
    {
        return SettingsEvent::SaveRequested{QString::fromUtf8(name), QString::fromUtf8(mobile),
                                            QString::fromUtf8(address), QString::fromUtf8(note), tax,
                                            percentage};
    }
    // Reads the raw stored text. nullopt means the key was never written, which differs from a
    // stored empty string.
    std::optional<QString> stored(const char* key)
    {
        return database.appDatabase()->getAppSetting(QString::fromLatin1(key));
    }

    TempDatabase database;
    std::shared_ptr<SettingsRepository> repository = std::make_shared<SettingsRepository>(
        std::make_shared<SettingsService>(std::make_shared<AppSettings>(
            database.appDatabase(), std::make_shared<MemoryPreferencesStore>())));
    SettingsBloc bloc{repository};
    EffectLog<Notice> notices{bloc};
};

} // namespace

TEST_F(SettingsBlocTest, LoadsDefaultsAndStoredQuirks)
{
    bloc.add(SettingsEvent::Started{});
    EXPECT_EQ(bloc.state(), (SettingsState{.status = ApiFetchStatus::success,
                                           .thankYou = QStringLiteral("Thank you. Visit again")}));

    // These are stored values not in the form the app writes. An upper-case flag still reads as
    // enabled, an unparseable percentage falls back to 18, and an empty note falls back to the
    // default thank-you text.
    database.appDatabase()->saveAppSetting(QStringLiteral("tax_enabled"), QStringLiteral("TRUE"));
    database.appDatabase()->saveAppSetting(QStringLiteral("tax_percentage"), QStringLiteral("lots"));
    database.appDatabase()->saveAppSetting(QStringLiteral("thank_you_note"), QString());
    bloc.add(SettingsEvent::Started{});
    EXPECT_TRUE(bloc.state().taxEnabled);
    EXPECT_EQ(bloc.state().taxPercentage, 18);
    EXPECT_EQ(bloc.state().thankYou, QStringLiteral("Thank you. Visit again"));
}

TEST_F(SettingsBlocTest, SavesTrimmedValuesInTheirStoredForms)
{
    bloc.add(SettingsEvent::Started{});
    // Name and mobile lose their outer spaces, and the blank note is replaced by the default text
    // before storing. The flag is stored as lower-case true and the percentage as a double with
    // one decimal, 18.0.
    bloc.add(save("  Corner Shop ", " 98765 ", "", "   ", true, 18));

    EXPECT_FALSE(bloc.state().isSaving);
    EXPECT_EQ(notices.take(), QList{Notice::success(QStringLiteral("Settings saved"))});
    EXPECT_EQ(bloc.state().thankYou, QStringLiteral("Thank you. Visit again"));
    EXPECT_EQ(stored("shop_name"), QStringLiteral("Corner Shop"));
    EXPECT_EQ(stored("shop_mobile"), QStringLiteral("98765"));
    // An empty address is stored as an empty string, not left absent.
    EXPECT_EQ(stored("shop_address"), QString());
    EXPECT_EQ(stored("thank_you_note"), QStringLiteral("Thank you. Visit again"));
    EXPECT_EQ(stored("tax_enabled"), QStringLiteral("true"));
    EXPECT_EQ(stored("tax_percentage"), QStringLiteral("18.0"));

    bloc.add(SettingsEvent::Started{});
    EXPECT_EQ(bloc.state().taxPercentage, 18);
    // A later load does not tell the save again.
    EXPECT_TRUE(notices.told.isEmpty());
}

TEST_F(SettingsBlocTest, BlankRequiredFieldsAreRefusedWithoutSaving)
{
    bloc.add(SettingsEvent::Started{});
    // Each blank field is refused with its own notice, in the order sent, and shop_name is never
    // written.
    bloc.add(save("   ", "1", "", "", false, 5));
    bloc.add(save("Shop", " ", "", "", false, 5));
    EXPECT_EQ(notices.take(), (QList{Notice::error(QStringLiteral("Shop name is required")),
                                     Notice::error(QStringLiteral("Mobile number is required"))}));
    EXPECT_EQ(stored("shop_name"), std::nullopt);

    // Toggling tax changes the state alone and tells nothing.
    bloc.add(SettingsEvent::TaxEnabledChanged{true});
    EXPECT_TRUE(notices.told.isEmpty());
    EXPECT_TRUE(bloc.state().taxEnabled);
}

TEST_F(SettingsBlocTest, FailedSaveKeepsTheStoredSettings)
{
    bloc.add(SettingsEvent::Started{});
    // The trigger aborts only the tax_percentage insert, yet shop_name is absent afterwards, so a
    // failed save leaves none of its values stored.
    database.db().exec("CREATE TRIGGER refuse BEFORE INSERT ON app_settings WHEN NEW.key = 'tax_percentage' "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    bloc.add(save("Shop", "1", "", "", false, 5));

    EXPECT_EQ(notices.told, QList{Notice::error(QStringLiteral("Failed to save settings"))});
    EXPECT_FALSE(bloc.state().isSaving);
    EXPECT_EQ(stored("shop_name"), std::nullopt);
}

TEST_F(SettingsBlocTest, PaymentSettingsAreStoredAndTheUpiIdIsChecked)
{
    bloc.add(SettingsEvent::Started{});
    EXPECT_FALSE(bloc.state().askForPayment);
    EXPECT_FALSE(bloc.state().printUpiQr);

    // Starts from a request that passes the shop checks, so only the UPI ID decides the outcome.
    auto request = std::get<SettingsEvent::SaveRequested>(save("Shop", "1", "", "", false, 5));
    request.askForPayment = true;
    request.upiId = QStringLiteral("shop@@upi");
    request.printUpiQr = true;
    bloc.add(request);
    // The malformed ID refuses the whole save, so not even ask_for_payment is written.
    EXPECT_EQ(notices.take(), QList{Notice::error(QStringLiteral("Enter a valid UPI ID"))});
    EXPECT_EQ(stored("ask_for_payment"), std::nullopt);

    // The ID is trimmed before it is stored.
    request.upiId = QStringLiteral(" shop@upi ");
    bloc.add(request);
    EXPECT_EQ(stored("ask_for_payment"), QStringLiteral("true"));
    EXPECT_EQ(stored("upi_id"), QStringLiteral("shop@upi"));
    EXPECT_EQ(stored("print_upi_qr"), QStringLiteral("true"));

    // Without an ID there is nothing to put in a QR code.
    request.upiId = QStringLiteral("  ");
    // A blank ID is stored empty and forces print_upi_qr to false even though the request asked
    // for it. A reload shows the same.
    bloc.add(request);
    EXPECT_EQ(stored("upi_id"), QString());
    EXPECT_EQ(stored("print_upi_qr"), QStringLiteral("false"));

    bloc.add(SettingsEvent::Started{});
    EXPECT_TRUE(bloc.state().askForPayment);
    EXPECT_EQ(bloc.state().upiId, QString());
    EXPECT_FALSE(bloc.state().printUpiQr);
}
