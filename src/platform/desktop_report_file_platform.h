#pragma once

#include "reporting/report_file_platform.h"

// The report's file actions on a desktop: the user's documents folder, Qt's print dialog, and the
// desktop's default applications (sharing shows the file's folder).
class DesktopReportFilePlatform final : public ReportFilePlatform {
public:
    QString documentsFolder() const override;
    QCoro::Task<> showPrintDialog(std::shared_ptr<const PagedDocument> document,
                                  QString jobName) override;
    bool openWithDefaultViewer(const QString& filePath) override;
    bool share(const QString& filePath) override;
};
