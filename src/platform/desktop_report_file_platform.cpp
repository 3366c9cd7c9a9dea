#include "platform/desktop_report_file_platform.h"

#include "reporting/paged_document.h"

#include <QCoroSignal>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QUrl>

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
    QPrintDialog dialog(&printer);
    // Listen before opening: a native dialog may already be closed when open() returns.
    auto closed = qCoro(&dialog, &QDialog::finished);
    dialog.open();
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
