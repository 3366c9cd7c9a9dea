/*
 * Checks AppSnackbar, which keeps one static current message shown as a label in a host window. A
 * new message replaces the shown one at once and restarts its three-second time. The label sits 80
 * px above the window's bottom with 16 px margins at the sides and follows resizes. With no host,
 * or with a host that has been deleted, nothing is shown and current() stays empty. The fixture
 * shows a 1000×700 window, makes it the host, and clears the host at the end so the static state
 * does not reach other tests.
 */
#include "shared/ui/app_snackbar.h"

#include "support/wait.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class AppSnackbarTest : public ::testing::Test {
protected:
    AppSnackbarTest()
    {
        window.resize(1000, 700);
        window.show();
        // The window is exposed before it becomes the host, so label geometry is measured against
        // a laid-out window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        AppSnackbar::setHost(&window);
    }

    // The host must be cleared before the fixture's window is destroyed, or later tests would
    // start with a dead host.
    ~AppSnackbarTest() override { AppSnackbar::setHost(nullptr); }

    QList<QLabel*> visibleSnackbars() const
    {
        QList<QLabel*> visible;
        // Only visible labels named appSnackbar count, since a finished message may leave its
        // label as a hidden child.
        for (QLabel* label : window.findChildren<QLabel*>(QStringLiteral("appSnackbar"))) {
            if (label->isVisible()) {
                visible.append(label);
            }
        }
        return visible;
    }

    QWidget window;
};

} // namespace

TEST_F(AppSnackbarTest, NewMessageReplacesTheShownOneAtOnceAndStaysThreeSeconds)
{
    AppSnackbar::showSuccess(QStringLiteral("Product saved"));
    QTest::qWait(500);
    AppSnackbar::showError(QStringLiteral("Could not delete"));
    QElapsedTimer shown;
    shown.start();

    EXPECT_EQ(AppSnackbar::current(),
              (SnackbarMessage{QStringLiteral("Could not delete"), SnackbarKind::error}));
    const QList<QLabel*> snackbars = visibleSnackbars();
    ASSERT_EQ(snackbars.size(), 1);
    EXPECT_EQ(snackbars.first()->text(), QStringLiteral("Could not delete"));

    // Waits up to 6 s for the message to clear, which is enough for a timer restarted at 3 s.
    ASSERT_TRUE(waitUntil([] { return !AppSnackbar::current(); }, std::chrono::seconds(6)));
    // Timers may fire a little early; a message that kept the first one's timer would go at 2.5 s.
    EXPECT_GE(shown.elapsed(), 2850);
    EXPECT_TRUE(visibleSnackbars().isEmpty());
}

TEST_F(AppSnackbarTest, FloatsAboveTheBottomOfTheWindowWithMarginsAtTheSides)
{
    AppSnackbar::showInfo(QStringLiteral("Loading settings..."));
    const QLabel* snackbar = visibleSnackbars().value(0);
    ASSERT_NE(snackbar, nullptr);
    // geometry().bottom() is the last pixel row, hence the +1. Margins of 16 at each side give a
    // width of 1000 − 32 = 968.
    EXPECT_EQ(snackbar->geometry().left(), 16);
    EXPECT_EQ(snackbar->width(), 1000 - 32);
    EXPECT_EQ(snackbar->geometry().bottom() + 1, 700 - 80);

    window.resize(900, 600);
    // The resize alone moves and widens the label, with no new message shown.
    EXPECT_EQ(snackbar->width(), 900 - 32);
    EXPECT_EQ(snackbar->geometry().bottom() + 1, 600 - 80);
}

TEST_F(AppSnackbarTest, WithoutAHostMessagesAreOnlyLogged)
{
    auto closedWindow = std::make_unique<QWidget>();
    AppSnackbar::setHost(closedWindow.get());
    // The host is deleted after it was set, so showError must see it gone and only log.
    closedWindow.reset();
    AppSnackbar::showError(QStringLiteral("Printer not connected"));
    EXPECT_FALSE(AppSnackbar::current());

    AppSnackbar::setHost(nullptr);
    AppSnackbar::showError(QStringLiteral("Printer not connected"));
    EXPECT_FALSE(AppSnackbar::current());
    EXPECT_TRUE(visibleSnackbars().isEmpty());
}
