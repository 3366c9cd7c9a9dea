/*
 * Tests DesktopReportFilePlatform on real widgets. showPrintDialog opens a QPrintDialog for a
 * PagedDocument as a child of the window the constructor's callback returns. Its task completes
 * only when that dialog closes, while the event loop keeps running. openWithDefaultViewer and
 * share both go through QDesktopServices, whose file: URLs a UrlRecorder captures instead of the
 * desktop.
 */
#include "platform/desktop_report_file_platform.h"

#include "printing/printing_test_support.h"
#include "reporting/paged_document.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QWindow>

#include <gtest/gtest.h>

using printingtest::awaitVoid;

namespace {

// Dialogs with a parent are still windows, so they are among the top-level widgets. Returns null
// when no print dialog is visible.
QPrintDialog* shownPrintDialog()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QPrintDialog*>(window); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// Stands in for the desktop's default applications.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // QDesktopServices::openUrl on any file: URL now calls open() by name, which is why open() is
    // Q_INVOKABLE.
    UrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Unset on destruction, so later tests reach the real handler again.
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    Q_INVOKABLE void open(const QUrl& url) { opened << url; }

    QList<QUrl> opened;
};

std::shared_ptr<const PagedDocument> a4Document()
{
    // A4 portrait with 32-point margins on every side, filled gray.
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(32, 32, 32, 32),
                         QPageLayout::Point);
    return std::make_shared<const PagedDocument>(a4, Qt::gray);
}

} // namespace

TEST(DesktopReportFilePlatform, ThePrintDialogProposesTheReportOverTheMainWindowWithoutBlocking)
{
    QWidget mainWindow;
    mainWindow.show();
    // The callback hands the platform its main window each time it needs one.
    DesktopReportFilePlatform platform([&mainWindow] { return &mainWindow; });

    QCoro::Task<> showing = platform.showPrintDialog(a4Document(), QStringLiteral("report.pdf"));

    // The call came back with the dialog open: the event loop keeps running meanwhile.
    QPrintDialog* dialog = shownPrintDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->printer()->docName(), "report.pdf");
    EXPECT_EQ(dialog->printer()->pageLayout().pageSize().id(), QPageSize::A4);
    // A window of the main window's, which the desktop keeps above it.
    EXPECT_EQ(dialog->parentWidget(), &mainWindow);
    ASSERT_NE(dialog->windowHandle(), nullptr);
    EXPECT_EQ(dialog->windowHandle()->transientParent(), mainWindow.windowHandle());
    QTest::qWait(100);
    // 100 ms of event processing later, the task has still not finished: it waits for the dialog,
    // not for a timeout.
    EXPECT_FALSE(showing.isReady());

    dialog->reject();
    // Rejecting the dialog is enough for the task to complete.
    EXPECT_TRUE(awaitVoid(std::move(showing)));
}

// The window deletes its children, so the dialog must not live inside the waiting call.
TEST(DesktopReportFilePlatform, AMainWindowClosedOverAnOpenPrintDialogTakesTheDialogWithIt)
{
    auto mainWindow = std::make_unique<QWidget>();
    mainWindow->show();
    DesktopReportFilePlatform platform([&mainWindow] { return mainWindow.get(); });
    {
        QCoro::Task<> showing =
            platform.showPrintDialog(a4Document(), QStringLiteral("report.pdf"));
        ASSERT_NE(shownPrintDialog(), nullptr);
        // Destroying the window deletes the dialog, its child, while the task still exists. The
        // dialog must be gone at once.
        mainWindow.reset();
        EXPECT_EQ(shownPrintDialog(), nullptr);
    }
    // Lets pending events run after the task is destroyed, so any late work from it runs inside
    // this test.
    QTest::qWait(50);
}

TEST(DesktopReportFilePlatform, OpensTheFileAndSharesItByShowingItsFolder)
{
    UrlRecorder desktop;
    // Opening and sharing need no window, so the callback returns null.
    DesktopReportFilePlatform platform([] { return nullptr; });
    // The file need not exist: the recorder only records the URLs it is handed.
    const QString file = QDir::temp().filePath(QStringLiteral("Reports/report.pdf"));

    EXPECT_TRUE(platform.openWithDefaultViewer(file));
    EXPECT_TRUE(platform.share(file));

    // Opening passes the file's own URL, while sharing opens the folder that holds it.
    EXPECT_EQ(desktop.opened, (QList<QUrl>{QUrl::fromLocalFile(file),
                                           QUrl::fromLocalFile(QDir::temp().filePath("Reports"))}));
}

#include "desktop_report_file_platform_test.moc"
