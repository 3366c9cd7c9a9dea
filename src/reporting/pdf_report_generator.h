#pragma once

#include "shared/models/report_models.h"
#include "shared/time/clock.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QUrl>

#include <memory>

class PagedDocument;
class ReportFilePlatform;

// Writes the sales report of a range of days as an A4 PDF file in the user's documents folder,
// offers it to the print dialog and opens it for the user. Holds no state between reports.
class PdfReportGenerator {
public:
    // makerUrl is the web address shown and linked at the foot of every report; an empty one
    // leaves that line out.
    PdfReportGenerator(std::shared_ptr<ReportFilePlatform> platform,
                       std::shared_ptr<const Clock> clock, QUrl makerUrl);

    // Stores the report as "TavrinPos_saleReport_<d>_<m>_<yyyy>.pdf" (replacing a report of the
    // same day), waits until the user has closed the print dialog, then opens the file, or shares
    // it when it cannot be opened. Gives the file's full path, also when neither worked: the
    // report is stored. A failure to store it throws an std::exception whose text says what went
    // wrong; a file already written stays.
    QCoro::Task<QString> generateAndSave(MonthlySalesReportModel report);

    // The report as PDF bytes, generated at the given local date and time.
    QByteArray _buildPdfBytes(const MonthlySalesReportModel& report,
                              const QDateTime& generatedAt) const;

    // "9:05 AM", "12:30 PM"
    static QString _formatTime(QTime time);
    // "1250", "1250.5": no sign, no grouping, whole amounts without a decimal point.
    static QString _formatCurrency(double amount);
    // "TavrinPos_saleReport_5_3_2026.pdf"
    static QString _buildFileName(QDate date);
    // "05/03/2026"
    static QString _formatDate(QDate date);

private:
    std::shared_ptr<PagedDocument> _buildDocument(const MonthlySalesReportModel& report,
                                                  const QDateTime& generatedAt) const;
    // Writes the bytes to the file in the documents folder, creating the folder when needed.
    QString _store(const QString& fileName, const QByteArray& bytes) const;

    std::shared_ptr<ReportFilePlatform> _platform;
    std::shared_ptr<const Clock> _clock;
    QUrl _makerUrl;
};
