/*
 * Drives AppRouter over a small table of label screens, recording where and how often the builders
 * run. It checks the setup gate, the shell that persists across shell locations, rebuilding on
 * each visit unless both location and key match, and the not-found page both outside and inside
 * the shell.
 */
#include "app/app_router.h"
#include "app/main_navigation_page.h"
#include "app/not_found_page.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

QLabel* labelled(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

class AppRouterTest : public ::testing::Test {
protected:
    AppRouterTest()
    {
        // / and /report have no builder. Only /home gives a key, the extra value's text, which
        // tells two visits to it apart.
        RouteTable routes{
            {.location = QStringLiteral("/"), .insideShell = false, .build = {}, .key = {}},
            {.location = QStringLiteral("/setup"),
             .insideShell = false,
             .build = [this](const QVariant&, QWidget* parent) -> QWidget* {
                 setupBuiltInside = parent;
                 return labelled(QStringLiteral("setup"), parent);
             },
             .key = {}},
            {.location = QStringLiteral("/home"),
             .insideShell = true,
             .build = [this](const QVariant& extra, QWidget* parent) -> QWidget* {
                 ++homeBuilds;
                 homeBuiltInside = parent;
                 return labelled(QStringLiteral("home ") + extra.toString(), parent);
             },
             .key = [](const QVariant& extra) { return extra.toString(); }},
            {.location = QStringLiteral("/history"),
             .insideShell = true,
             .build = [](const QVariant&, QWidget* parent) -> QWidget* {
                 return labelled(QStringLiteral("history"), parent);
             },
             .key = {}},
            // A shell location whose screen is not built yet.
            {.location = QStringLiteral("/report"), .insideShell = true, .build = {}, .key = {}},
        };
        router.setRoutes(routes);
    }

    QString screenText() const
    {
        const auto* label = qobject_cast<QLabel*>(router.currentScreen());
        return label != nullptr ? label->text() : QString();
    }

    // Read through the lambda handed to the router, so tests set it before their first go.
    bool setupCompleted = false;
    int homeBuilds = 0;
    // Where the builders were asked to build their screens.
    QWidget* homeBuiltInside = nullptr;
    QWidget* setupBuiltInside = nullptr;
    QStackedWidget host;
    // Declared after host so that the host exists when the router is built on it; members are
    // destroyed in reverse, so the router goes first.
    AppRouter router{[this] { return setupCompleted; }, &host};
};

} // namespace

TEST_F(AppRouterTest, BeforeSetupEveryLocationLeadsToSetup)
{
    for (const char* location : {"/", "/home", "/history", "/reports"}) {
        router.go(QString::fromLatin1(location));
        EXPECT_EQ(router.location(), QStringLiteral("/setup")) << location;
        EXPECT_EQ(screenText(), QStringLiteral("setup"));
        // Setup lies outside the shell, so no shell exists while it shows.
        EXPECT_EQ(router.shell(), nullptr);
    }
    EXPECT_EQ(setupBuiltInside, &host);
}

TEST_F(AppRouterTest, AfterSetupTheStartLeadsToTheCounterInsideTheShell)
{
    setupCompleted = true;
    router.go(QStringLiteral("/"));
    EXPECT_EQ(router.location(), QStringLiteral("/home"));
    ASSERT_NE(router.shell(), nullptr);
    EXPECT_EQ(host.currentWidget(), router.shell());
    // Built where it is shown, never moved there afterwards.
    EXPECT_EQ(homeBuiltInside, router.shell());

    // Once setup is done, asking for /setup itself leads back to /home.
    router.go(QStringLiteral("/setup"));
    EXPECT_EQ(router.location(), QStringLiteral("/home"));
}

TEST_F(AppRouterTest, ShellStaysWhileScreensAreBuiltAfreshOnEachVisit)
{
    setupCompleted = true;
    router.go(QStringLiteral("/home"));
    MainNavigationPage* shell = router.shell();
    router.go(QStringLiteral("/history"));
    EXPECT_EQ(router.shell(), shell);
    EXPECT_EQ(screenText(), QStringLiteral("history"));

    router.go(QStringLiteral("/home"));
    // Two builds: returning to /home builds its screen again even though the shell is the same
    // object.
    EXPECT_EQ(homeBuilds, 2);
    EXPECT_EQ(router.shell(), shell);
}

TEST_F(AppRouterTest, SameLocationAndKeyKeepTheScreenAnotherKeyBuildsANewOne)
{
    setupCompleted = true;
    QSignalSpy moves(&router, &AppRouter::locationChanged);
    router.go(QStringLiteral("/home"), QStringLiteral("edit-1"));
    router.go(QStringLiteral("/home"), QStringLiteral("edit-1"));
    EXPECT_EQ(homeBuilds, 1);
    // The repeated go with the same key neither rebuilds nor signals, leaving one build and one
    // locationChanged.
    EXPECT_EQ(moves.count(), 1);

    router.go(QStringLiteral("/home"), QStringLiteral("edit-2"));
    EXPECT_EQ(homeBuilds, 2);
    EXPECT_EQ(screenText(), QStringLiteral("home edit-2"));
}

TEST_F(AppRouterTest, UnknownLocationShowsNotFoundWithoutTheBar)
{
    setupCompleted = true;
    router.go(QStringLiteral("/home"));
    // /reports is not in the table (only /report is), so NotFoundPage goes straight into the host
    // and shell() returns null.
    router.go(QStringLiteral("/reports"));

    EXPECT_NE(qobject_cast<NotFoundPage*>(host.currentWidget()), nullptr);
    EXPECT_EQ(router.shell(), nullptr);
}

TEST_F(AppRouterTest, ShellLocationWithoutItsScreenShowsNotFoundInsideTheShell)
{
    setupCompleted = true;
    // /report is a shell route with no builder, so the shell is made and the not-found page fills
    // its screen.
    router.go(QStringLiteral("/report"));

    EXPECT_NE(router.shell(), nullptr);
    EXPECT_NE(qobject_cast<NotFoundPage*>(router.currentScreen()), nullptr);
}
