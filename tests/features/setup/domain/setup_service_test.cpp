/*
 * Tests SetupService over the real AppSettings, a temporary database and an in-memory preferences
 * store. saveSetup stores the shop details in the database and a completion flag in the
 * preferences store, and isSetupCompleted reads that flag. When either kind of write does not read
 * back, saveSetup throws SetupError and setup stays incomplete.
 */
#include "features/setup/domain/setup_service.h"

#include "data/database/app_database.h"
#include "data/settings/app_settings.h"
#include "support/memory_preferences_store.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace {

class SetupServiceTest : public ::testing::Test {
protected:
    // Returns the SetupError text, or an empty string when saving works; other exception types are
    // not caught here.
    QString failureOf(const QString& name, const QString& mobile)
    {
        try {
            service.saveSetup(name, mobile);
        } catch (const SetupError& error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    }

    TempDatabase database;
    std::shared_ptr<MemoryPreferencesStore> preferences = std::make_shared<MemoryPreferencesStore>();
    SetupService service{std::make_shared<AppSettings>(database.appDatabase(), preferences)};
};

} // namespace

TEST_F(SetupServiceTest, StoresTheDetailsThenMarksSetupCompleted)
{
    EXPECT_FALSE(service.isSetupCompleted());

    service.saveSetup(QStringLiteral("Corner Shop"), QStringLiteral("98765 43210"));

    EXPECT_TRUE(service.isSetupCompleted());
    EXPECT_EQ(database.appDatabase()->getAppSetting(QStringLiteral("shop_name")), QStringLiteral("Corner Shop"));
    EXPECT_EQ(database.appDatabase()->getAppSetting(QStringLiteral("shop_mobile")), QStringLiteral("98765 43210"));
}

TEST_F(SetupServiceTest, UnconfirmedFlagFailsTheSetup)
{
    struct Case {
        bool confirmWrites;
        bool dropWrites;
    };
    // The store refuses the write, or says yes but keeps nothing.
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        auto store = std::make_shared<MemoryPreferencesStore>();
        // Both store faults end in the same message.
        store->confirmWrites = c.confirmWrites;
        store->dropWrites = c.dropWrites;
        SetupService failing(std::make_shared<AppSettings>(database.appDatabase(), store));
        try {
            failing.saveSetup(QStringLiteral("Shop"), QStringLiteral("1"));
            ADD_FAILURE() << "expected a failure";
        } catch (const SetupError& error) {
            EXPECT_STREQ(error.what(), "Could not verify shop setup completion");
        }
    }
}

TEST_F(SetupServiceTest, DetailsThatReadBackDifferentlyLeaveSetupIncomplete)
{
    // After the insert, the trigger overwrites the stored mobile, so the value read back differs
    // from the one written.
    database.db().exec("CREATE TRIGGER garble AFTER INSERT ON app_settings WHEN NEW.key = 'shop_mobile' "
                       "BEGIN UPDATE app_settings SET value = 'garbled' WHERE key = 'shop_mobile'; END");

    EXPECT_EQ(failureOf(QStringLiteral("Shop"), QStringLiteral("1")),
              QStringLiteral("Could not verify saved shop details"));
    // Details that fail their check stop the flag from being set.
    EXPECT_FALSE(service.isSetupCompleted());
}
