// The main window's modes: framed as on a desktop, full-screen for a till, and the kiosk that
// asks before it closes.

#include "app/window_mode.h"
#include "cli/cli_registry.h"
#include "cli/command_line.h"
#include "shared/ui/show_app_dialog.h"
#include "support/wait.h"

#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Holds one window and the titles of the quit questions asked. The destructor clears the dialog
// hook, because the hook's lambda captures `this` and must not outlive the fixture.
class WindowModeTest : public ::testing::Test {
protected:
    ~WindowModeTest() override { AppDialogs::setTestHook({}); }

    void show(WindowMode mode)
    {
        window.resize(640, 480);
        showWindowIn(window, mode);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Answers each quit question with the button `answer` names, once the question is shown.
    void answerQuitQuestionsWith(const QString& answer)
    {
        // The hook records the title, then clicks the button whose object name is `answer`. The
        // click goes through a zero-delay timer tied to the dialog, so it fires from the event
        // loop after the hook returns and is dropped if the dialog is gone by then.
        AppDialogs::setTestHook([this, answer](QDialog& dialog) {
            questions << dialog.windowTitle();
            QTimer::singleShot(
                0, &dialog, [&dialog, answer] { dialog.findChild<QPushButton*>(answer)->click(); });
        });
    }

    void pressQuitKey()
    {
        // Qt shortcuts only trigger in the active window, so Ctrl+Q is sent only after the window
        // has become active.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    }

    QWidget window;
    QStringList questions;
};

} // namespace

TEST_F(WindowModeTest,
       TheFullScreenModesFillTheScreenWithoutAFrameAndOnlyTheKioskDeclinesCloseControls)
{
    // Only the modes that fill the screen are frameless, and only Kiosk also drops the close
    // controls.
    const struct {
        WindowMode mode;
        bool fillsScreen;
        bool declinesCloseControls;
    } cases[] = {
        {WindowMode::Normal, false, false},
        {WindowMode::FullScreen, true, false},
        {WindowMode::Kiosk, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        QWidget shown;
        shown.resize(640, 480);
        showWindowIn(shown, c.mode);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
        EXPECT_EQ(shown.isFullScreen(), c.fillsScreen);
        EXPECT_EQ(shown.windowFlags().testFlag(Qt::FramelessWindowHint), c.fillsScreen);
        // The window manager is offered no close function only when the window customizes its
        // hints and leaves the close button out.
        EXPECT_EQ(shown.windowFlags().testFlag(Qt::CustomizeWindowHint) &&
                      !shown.windowFlags().testFlag(Qt::WindowCloseButtonHint),
                  c.declinesCloseControls);
        // The full-screen geometry can settle after the window is exposed, so the test waits first
        // and then asserts, which reports a mismatch even though the wait's own result is not
        // checked.
        if (c.fillsScreen) {
            waitUntil([&shown] { return shown.geometry() == shown.screen()->geometry(); });
            EXPECT_EQ(shown.geometry(), shown.screen()->geometry());
        } else {
            EXPECT_EQ(shown.size(), QSize(640, 480));
        }
    }
}

TEST_F(WindowModeTest, FullScreenClosesOnCtrlQWithoutAQuestion)
{
    show(WindowMode::FullScreen);
    // A "yes" answer is prepared so that an unexpected question would not hold the window open;
    // the empty `questions` list is what shows that no question was asked.
    answerQuitQuestionsWith(QStringLiteral("confirmDialogYesButton"));
    pressQuitKey();
    EXPECT_TRUE(waitUntil([this] { return !window.isVisible(); }));
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(WindowModeTest, KioskClosesOnlyWhenTheQuitQuestionIsConfirmed)
{
    show(WindowMode::Kiosk);
    // Answering "no" must leave the window shown.
    answerQuitQuestionsWith(QStringLiteral("confirmDialogNoButton"));
    pressQuitKey();
    ASSERT_TRUE(waitUntil([this] { return questions.size() == 1; }));
    EXPECT_EQ(questions.first(), QStringLiteral("Quit Tillora?"));
    // A short pause gives a close that should not happen the chance to show up before visibility
    // is checked.
    QTest::qWait(50);
    EXPECT_TRUE(window.isVisible());

    // The window manager's close key asks the same question.
    answerQuitQuestionsWith(QStringLiteral("confirmDialogYesButton"));
    // close() returns false because the close waits on the question; once it is answered "yes" the
    // window is hidden, and two questions have been asked in total.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(waitUntil([this] { return !window.isVisible(); }));
    EXPECT_EQ(questions.size(), 2);
}

// Precedence: --kiosk gives Kiosk even when --fullscreen is also given, and no option gives
// Normal.
TEST(WindowModeFrom, KioskWinsOverFullScreenWhichWinsOverAFramedWindow)
{
    const struct {
        QStringList options;
        WindowMode mode;
    } cases[] = {
        {{}, WindowMode::Normal},
        {{QStringLiteral("--fullscreen")}, WindowMode::FullScreen},
        {{QStringLiteral("--kiosk")}, WindowMode::Kiosk},
        {{QStringLiteral("--fullscreen"), QStringLiteral("--kiosk")}, WindowMode::Kiosk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        CommandLine commandLine(cliregistry::commands(), cliregistry::programOptions());
        // The environment reader reports every variable as unset, and the working folder is "/".
        commandLine.parse(
            QStringList{QStringLiteral("tillora")} + c.options,
            [](const char*) { return std::optional<QString>(); }, QStringLiteral("/"));
        // Neither option names a command or an action, so each case still starts the window.
        EXPECT_TRUE(commandLine.startsWindow());
        EXPECT_EQ(windowModeFrom(commandLine), c.mode);
    }
}
