/*
 * Checks showAppDialog, an awaitable that shows a dialog over a ModalBarrier in its window. It
 * completes with the dialog's result code, or with nullopt when the dialog is rejected, escaped,
 * closed, dismissed or deleted. While the dialog is open, the window beneath takes no clicks, keys
 * or close. A click on the barrier dismisses only when the caller allows it. Afterwards the
 * barrier is gone, focus returns to where it was, and a message shown from the dialog stays.
 * AppDialogs::setTestHook hands each shown dialog to the test, and the fixture clears the hook
 * when it ends.
 */
#include "shared/ui/app_snackbar.h"
#include "shared/ui/modal_barrier.h"
#include "shared/ui/show_app_dialog.h"

#include "support/wait.h"

#include <QCoroTask>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class ShowAppDialogTest : public ::testing::Test {
protected:
    // Both widgets are children of window, and search holds the focus, so the tests can see
    // whether input or focus leaks past the barrier.
    ShowAppDialogTest()
        : search(new QLineEdit(&window))
        , printButton(new QPushButton(QStringLiteral("Print Bill"), &window))
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(search);
        layout->addWidget(printButton);
        QObject::connect(printButton, &QPushButton::clicked, [this] { ++printClicks; });
        window.resize(800, 600);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        search->setFocus();
    }

    // Clears the hook, so no later test's dialog is answered by this test's code.
    ~ShowAppDialogTest() override { AppDialogs::setTestHook({}); }

    // A dialog as screens make it: a child of the screen, deleted by its owner.
    std::unique_ptr<QDialog> makeDialog()
    {
        // Owned by the test but parented to window, as screens do.
        auto dialog = std::make_unique<QDialog>(&window);
        dialog->setWindowTitle(QStringLiteral("Delete Product"));
        return dialog;
    }

    // Answers the next dialog once the caller is waiting for it.
    static void answerLater(std::function<void(QDialog&)> answer)
    {
        AppDialogs::setTestHook([answer = std::move(answer)](QDialog& dialog) {
            // A zero-delay timer runs the answer on a later turn of the event loop, once
            // showAppDialog is waiting. With the dialog as its context, the timer is dropped if
            // the dialog is deleted first.
            QTimer::singleShot(0, &dialog, [&dialog, answer] { answer(dialog); });
        });
    }

    // Runs the dialog to its end and gives its result. A dialog that never completes fails the
    // test after a few seconds instead of hanging the run.
    static std::optional<int> run(QDialog* dialog, bool barrierDismissible = true)
    {
        // The outer optional marks completion; the inner one is the result, which may itself be
        // nullopt.
        std::optional<std::optional<int>> outcome;
        // Context of the continuation: when run returns on timeout it is destroyed, so a late
        // completion cannot write to the dead local outcome.
        const QObject stillWaiting;
        QCoro::connect(showAppDialog(dialog, barrierDismissible), &stillWaiting,
                       [&outcome](std::optional<int> result) { outcome = result; });
        if (!waitUntil([&outcome] { return outcome.has_value(); })) {
            ADD_FAILURE() << "the dialog never completed";
            return std::nullopt;
        }
        return *outcome;
    }

    // A click delivered the way the platform delivers it: to whatever lies on top at that point.
    void clickThroughWindow(QWidget* target)
    {
        // Sent to the window handle at the target's centre, so whatever lies on top there, such as
        // the barrier, receives it.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          target->mapTo(&window, target->rect().center()));
    }

    // Null when no barrier is present in the window.
    ModalBarrier* barrier() const { return window.findChild<ModalBarrier*>(); }

    QWidget window;
    QLineEdit* search;
    QPushButton* printButton;
    int printClicks = 0;
};

} // namespace

TEST_F(ShowAppDialogTest, CompletesWithTheCodeTheDialogClosesWithOrNothingWhenDismissed)
{
    const struct {
        const char* name;
        std::function<void(QDialog&)> answer;
        std::optional<int> result;
    } cases[] = {
        {"accepted", [](QDialog& dialog) { dialog.accept(); }, QDialog::Accepted},
        {"own code", [](QDialog& dialog) { dialog.done(7); }, 7},
        {"rejected", [](QDialog& dialog) { dialog.reject(); }, std::nullopt},
        {"escape", [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }, std::nullopt},
        {"closed", [](QDialog& dialog) { dialog.close(); }, std::nullopt},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        auto dialog = makeDialog();
        answerLater(expected.answer);

        EXPECT_EQ(run(dialog.get()), expected.result);
        // Whatever the result, the dialog is hidden once it completes.
        EXPECT_FALSE(dialog->isVisible());
    }
}

TEST_F(ShowAppDialogTest, HookSeesTheShownDialogAndMayAnswerItAtOnce)
{
    auto dialog = makeDialog();
    bool sawItShown = false;
    AppDialogs::setTestHook([&](QDialog& shown) {
        // When the hook runs, the dialog is already visible and the barrier is already in place.
        sawItShown = &shown == dialog.get() && shown.isVisible() && barrier() != nullptr;
        shown.accept();
    });

    EXPECT_EQ(run(dialog.get()), QDialog::Accepted);
    EXPECT_TRUE(sawItShown);
}

TEST_F(ShowAppDialogTest, WindowUnderneathCannotBeUsedUntilTheDialogIsAnswered)
{
    auto dialog = makeDialog();
    QWidget* keyboardTarget = nullptr;
    bool windowStayedOpen = false;
    answerLater([&](QDialog& shown) {
        clickThroughWindow(printButton);
        // Recorded so the test can check the focus never reached search.
        keyboardTarget = window.focusWidget();
        QTest::keyClick(keyboardTarget, Qt::Key_Tab);
        QTest::keyClicks(window.focusWidget(), QStringLiteral("abc"));
        // close() returns false when the close is refused, which is what the window should do
        // here.
        windowStayedOpen = !window.close();
        shown.accept();
    });

    // barrierDismissible is false, so the barrier cannot end the dialog in this test.
    EXPECT_EQ(run(dialog.get(), false), QDialog::Accepted);
    EXPECT_EQ(printClicks, 0);
    EXPECT_NE(keyboardTarget, search);
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_TRUE(windowStayedOpen);

    // Once answered, the window is as before: usable, and the focus back where it was.
    EXPECT_EQ(barrier(), nullptr);
    // The focus held before the dialog, on search, is expected back.
    EXPECT_EQ(window.focusWidget(), search);
    clickThroughWindow(printButton);
    EXPECT_EQ(printClicks, 1);
}

TEST_F(ShowAppDialogTest, ClickOutsideDismissesOnlyWhenAllowed)
{
    auto dismissible = makeDialog();
    // A click on a dismissible barrier ends the dialog with nullopt.
    answerLater([this](QDialog&) { QTest::mouseClick(barrier(), Qt::LeftButton); });
    EXPECT_EQ(run(dismissible.get()), std::nullopt);

    auto mustAnswer = makeDialog();
    bool stayedOpen = false;
    answerLater([&](QDialog& shown) {
        QTest::mouseClick(barrier(), Qt::LeftButton);
        // The barrier click must leave a must-answer dialog open; only done(3) ends it.
        stayedOpen = shown.isVisible();
        shown.done(3);
    });
    EXPECT_EQ(run(mustAnswer.get(), false), 3);
    EXPECT_TRUE(stayedOpen);
}

TEST_F(ShowAppDialogTest, DialogDeletedWhileOpenCompletesWithNothing)
{
    // Ownership is given up, so deleteLater can destroy the dialog; QPointer goes null when that
    // happens.
    QPointer<QDialog> dialog = makeDialog().release();
    answerLater([](QDialog& shown) { shown.deleteLater(); });

    EXPECT_EQ(run(dialog.data()), std::nullopt);
    // A dialog deleted while open must still take its barrier away.
    EXPECT_EQ(barrier(), nullptr);
}

TEST_F(ShowAppDialogTest, MessageShownFromADialogStaysAfterItCloses)
{
    AppSnackbar::setHost(&window);
    auto dialog = makeDialog();
    answerLater([](QDialog& shown) {
        AppSnackbar::showSuccess(QStringLiteral("Category added"));
        shown.accept();
    });

    run(dialog.get());

    // The message outlives the dialog that showed it, because the snackbar's host is the window,
    // not the dialog.
    EXPECT_EQ(AppSnackbar::current(),
              (SnackbarMessage{QStringLiteral("Category added"), SnackbarKind::success}));
    // Cleared here because this fixture's destructor resets only the dialog hook.
    AppSnackbar::setHost(nullptr);
}
