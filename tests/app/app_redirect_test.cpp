/*
 * Table-checks resolveAppRedirect. Before setup, every location except /setup goes to /setup.
 * After setup, only / and /setup are sent to /home. An empty optional means staying put.
 */
#include "app/app_redirect.h"

#include <gtest/gtest.h>

TEST(AppRedirectTest, FirstRunGate)
{
    struct Case {
        bool setupCompleted;
        const char* location;
        std::optional<QString> expected;
    };
    const QString setup = QStringLiteral("/setup");
    const QString home = QStringLiteral("/home");
    const std::vector<Case> cases{
        {false, "/", setup},          {false, "/setup", std::nullopt}, {false, "/home", setup},
        {false, "/products", setup},  {false, "/nowhere", setup},      {true, "/", home},
        {true, "/setup", home},       {true, "/home", std::nullopt},   {true, "/history", std::nullopt},
        {true, "/reports", std::nullopt},
    };
    for (const Case& c : cases) {
        // The streamed values name the failing row, which the loop would otherwise hide.
        EXPECT_EQ(resolveAppRedirect(c.setupCompleted, QString::fromLatin1(c.location)), c.expected)
            << c.setupCompleted << " " << c.location;
    }
}
