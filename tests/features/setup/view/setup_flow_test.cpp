// The first start of the program, driven through the real window with clicks and typing.

#include "app/app_router.h"
#include "app/main_navigation_page.h"
#include "app/my_app.h"
#include "composition/injection.h"
#include "composition/service_locator.h"
#include "data/database/app_database.h"
#include "features/setup/view/setup_page.h"
#include "shared/ui/app_snackbar.h"
#include "support/memory_preferences_store.h"
#include "support/wait.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Starts the whole program over a real dependency graph in a temporary folder, with the
// preferences store swapped for an in-memory one the tests can read.
class SetupFlowTest : public ::testing::Test {
protected:
    SetupFlowTest()
    {
        configureDependencies(registry, folder.path());
        // Registered after configureDependencies so the program gets this in-memory store, which
        // the test later reads the completion flag from.
        registry.registerLazySingleton<PreferencesStore>([this](ServiceLocator&) { return preferences; });
        // The database is initialised before the app starts routing.
        registry.get<AppDatabase>()->init();
        app = std::make_unique<MyApp>(registry);
        app->start();
    }
    // Clears the snackbar host before the app, and with it its window, is destroyed.
    ~SetupFlowTest() override { AppSnackbar::setHost(nullptr); }

    template <typename T>
    T* find(const char* name) const
    {
        return app->window()->findChild<T*>(QString::fromLatin1(name));
    }

    // Clears both fields first, so each submit replaces the previous text.
    void submit(const QString& name, const QString& mobile)
    {
        auto* nameField = find<QLineEdit>("shopNameField");
        auto* mobileField = find<QLineEdit>("mobileField");
        nameField->clear();
        mobileField->clear();
        QTest::keyClicks(nameField, name);
        QTest::keyClicks(mobileField, mobile);
        QTest::mouseClick(find<QPushButton>("setupSubmitButton"), Qt::LeftButton);
    }

    QTemporaryDir folder;
    ServiceLocator registry;
    std::shared_ptr<MemoryPreferencesStore> preferences = std::make_shared<MemoryPreferencesStore>();
    std::unique_ptr<MyApp> app;
};

} // namespace

TEST_F(SetupFlowTest, FreshStartAsksForTheShopAndThenOpensTheCounter)
{
    ASSERT_EQ(app->router().location(), QStringLiteral("/setup"));
    ASSERT_NE(find<SetupPage>("setupPage"), nullptr);

    // A blank name is refused first, then a whitespace-only mobile, and nothing is stored.
    submit(QString(), QString());
    EXPECT_EQ(AppSnackbar::current(), (SnackbarMessage{"Shop name is required", SnackbarKind::error}));

    submit(QStringLiteral("Corner Shop"), QStringLiteral("   "));
    EXPECT_EQ(AppSnackbar::current(), (SnackbarMessage{"Mobile number is required", SnackbarKind::error}));
    EXPECT_EQ(registry.get<AppDatabase>()->getAppSetting(QStringLiteral("shop_name")), std::nullopt);

    // Padded input is stored trimmed, and the move to /home is awaited rather than assumed to be
    // immediate.
    submit(QStringLiteral("  Corner Shop "), QStringLiteral(" 98765 43210 "));

    ASSERT_TRUE(waitUntil([this] { return app->router().location() == QStringLiteral("/home"); }));
    ASSERT_NE(app->router().shell(), nullptr);
    EXPECT_TRUE(app->router().shell()->isVisible());
    EXPECT_EQ(registry.get<AppDatabase>()->getAppSetting(QStringLiteral("shop_name")), QStringLiteral("Corner Shop"));
    EXPECT_EQ(registry.get<AppDatabase>()->getAppSetting(QStringLiteral("shop_mobile")),
              QStringLiteral("98765 43210"));
    EXPECT_EQ(preferences->readBool(QStringLiteral("setup_completed")), true);

    // Setup cannot be reached again once done.
    app->router().go(QStringLiteral("/setup"));
    EXPECT_EQ(app->router().location(), QStringLiteral("/home"));
}

TEST_F(SetupFlowTest, ShopDetailsInTheDatabaseDoNotSkipSetupWithoutTheFlag)
{
    // Only the preferences flag marks setup as done. A shop name in the database does not, so any
    // other route still goes to /setup.
    registry.get<AppDatabase>()->saveAppSetting(QStringLiteral("shop_name"), QStringLiteral("Old Shop"));
    app->router().go(QStringLiteral("/history"));
    EXPECT_EQ(app->router().location(), QStringLiteral("/setup"));
}
