#include "platform/desktop_report_file_platform.h"

#include "reporting/paged_document.h"

#include <QCoroSignal>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUrl>

DesktopReportFilePlatform::DesktopReportFilePlatform(DialogParent dialogParent)
    : _dialogParent(std::move(dialogParent))
{
}

QString DesktopReportFilePlatform::documentsFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QCoro::Task<>
DesktopReportFilePlatform::showPrintDialog(std::shared_ptr<const PagedDocument> document,
                                           QString jobName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    printer.setPageLayout(document->pageLayout());
    // A dialog without a parent may open behind the main window, where nobody can close it. As the
    // window's child it lives on the heap: a window that goes first deletes it (the wait then
    // never ends); otherwise the guard does.
    const QPointer<QPrintDialog> dialog = new QPrintDialog(&printer, _dialogParent());
    const auto deleteDialog = qScopeGuard([&dialog] { delete dialog.data(); });
    // Listen before opening: a native dialog may already be closed when open() returns.
    auto closed = qCoro(dialog.data(), &QDialog::finished);
    dialog->open();
    const int result = co_await std::move(closed);
    if (result == QDialog::Accepted) {
        document->printTo(printer);
    }
}

bool DesktopReportFilePlatform::openWithDefaultViewer(const QString& filePath)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}

bool DesktopReportFilePlatform::share(const QString& filePath)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(filePath).absolutePath()));
}
