#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

class PagedDocument;

// What the PDF report needs from the platform besides writing a file: where the user's documents
// go, the system print dialog, and showing the stored file to the user.
class ReportFilePlatform {
public:
    virtual ~ReportFilePlatform() = default;

    // The user's documents folder; empty when the platform knows none.
    virtual QString documentsFolder() const = 0;

    // Shows the system print dialog for the document under jobName, proposing the document's own
    // page layout, and prints the document when the user accepts. Completes when the dialog is
    // closed, whichever way.
    virtual QCoro::Task<> showPrintDialog(std::shared_ptr<const PagedDocument> document,
                                          QString jobName) = 0;

    // Opens the file with the user's default viewer for its kind; false when none could be started.
    virtual bool openWithDefaultViewer(const QString& filePath) = 0;

    // Offers the stored file to the user another way (the desktop shows it in its folder); false
    // when that failed too.
    virtual bool share(const QString& filePath) = 0;
};
