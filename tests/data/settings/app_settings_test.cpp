/*
 * Tests AppSettings against a temporary database and an in-memory preferences store. Typed
 * settings are read from and written to the app_settings table as text, and fall back to their
 * defaults when a row is missing or its value is NULL, while setupCompleted goes only to the
 * preferences store. A write joins any transaction the caller has open, and database errors reach
 * the caller as SQLite exceptions.
 */
#include "data/settings/app_settings.h"

#include "data/settings/setting_list.h"
#include "support/memory_preferences_store.h"
#include "support/temp_database.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Transaction.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

class AppSettingsTest : public ::testing::Test {
protected:
    // Gives each row as "key|value" in key order, so a whole-table expectation compares as one
    // list.
    std::vector<std::string> rows()
    {
        return rowsAsText(database.db(), "SELECT key, value FROM app_settings ORDER BY key");
    }

    TempDatabase database;
    std::shared_ptr<MemoryPreferencesStore> preferences =
        std::make_shared<MemoryPreferencesStore>();
    // Declared last because members are initialised in declaration order, and it needs the
    // database and the store above it.
    AppSettings settings{database.appDatabase(), preferences};
};

} // namespace

TEST_F(AppSettingsTest, ReadsTheStoredTextOrTheDefault)
{
    EXPECT_EQ(settings.taxSettings(), (TaxSettings{.enabled = false, .percentage = 18}));

    // "TRUE" reads as on, and the padded shop name comes back untrimmed.
    database.appDatabase()->saveAppSettings(
        {{"tax_enabled", "TRUE"}, {"tax_percentage", "7.5"}, {"shop_name", " Corner "}});
    EXPECT_EQ(settings.taxSettings(), (TaxSettings{.enabled = true, .percentage = 7.5}));
    EXPECT_EQ(settings.read(setting::shopName), QStringLiteral(" Corner "));

    // A NULL value and a deleted row both fall back to the setting's default rather than to an
    // empty text.
    database.db().exec("UPDATE app_settings SET value = NULL WHERE key = 'thank_you_note'");
    database.db().exec("DELETE FROM app_settings WHERE key = 'tax_percentage'");
    EXPECT_EQ(settings.read(setting::thankYouNote), QStringLiteral("Thank you. Visit again"));
    EXPECT_EQ(settings.taxSettings().percentage, 18);
}

TEST_F(AppSettingsTest, WritesEachValueInItsStoredForm)
{
    settings.write(setting::taxPercentage, 18.0);
    settings.writeAll(
        {setting::taxEnabled.entry(true), setting::shopMobile.entry(QStringLiteral("98765"))});

    // tax_percentage is stored as "18.0" even though the untouched table holds "18", so the text
    // comes from the setting's format. The thank-you note row was there before any write.
    EXPECT_THAT(rows(), ElementsAre("shop_mobile|98765", "tax_enabled|true", "tax_percentage|18.0",
                                    "thank_you_note|Thank you. Visit again"));
}

TEST_F(AppSettingsTest, AWriteInsideACallersTransactionGoesWithIt)
{
    {
        // The transaction is destroyed without a commit, so it rolls back and takes the write with
        // it; the later read finds no row and gets the empty default.
        SQLite::Transaction transaction(database.db());
        settings.write(setting::selectedPrinterAddress, QStringLiteral("127.0.0.1"));
    }
    EXPECT_EQ(settings.read(setting::selectedPrinterAddress), QString());
}

TEST_F(AppSettingsTest, FlagsLiveInThePreferencesStore)
{
    EXPECT_FALSE(settings.read(setting::setupCompleted));

    EXPECT_TRUE(settings.write(setting::setupCompleted, true));
    EXPECT_TRUE(settings.read(setting::setupCompleted));
    EXPECT_EQ(preferences->readBool(QStringLiteral("setup_completed")), true);
    // The fresh table already holds these three rows, and writing the flag adds none.
    EXPECT_THAT(rows(), ElementsAre("tax_enabled|false", "tax_percentage|18",
                                    "thank_you_note|Thank you. Visit again"));

    // When the store refuses writes, write reports false instead of throwing.
    preferences->confirmWrites = false;
    EXPECT_FALSE(settings.write(setting::setupCompleted, false));
}

TEST_F(AppSettingsTest, DatabaseFailuresReachTheCaller)
{
    // With the table dropped, both reading and writing fail inside SQLite, and the exception is
    // passed on rather than turned into a default.
    database.db().exec("DROP TABLE app_settings");
    EXPECT_THROW(settings.read(setting::shopName), SQLite::Exception);
    EXPECT_THROW(settings.write(setting::shopName, QStringLiteral("Shop")), SQLite::Exception);
}
