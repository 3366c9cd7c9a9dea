#pragma once

#include "reporting/report_file_platform.h"

#include <functional>

class QWidget;

// The report's file actions on a desktop: the user's documents folder, Qt's print dialog, and the
// desktop's default applications (sharing shows the file's folder).
class DesktopReportFilePlatform final : public ReportFilePlatform {
public:
    // Gives the window the print dialog belongs to when it opens (none: a window of its own).
    using DialogParent = std::function<QWidget*()>;

    explicit DesktopReportFilePlatform(DialogParent dialogParent);

    QString documentsFolder() const override;
    QCoro::Task<> showPrintDialog(std::shared_ptr<const PagedDocument> document,
                                  QString jobName) override;
    bool openWithDefaultViewer(const QString& filePath) override;
    bool share(const QString& filePath) override;

private:
    DialogParent _dialogParent;
};
