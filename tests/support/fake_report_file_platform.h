/*
 * Stands in for the report platform so report code runs without real dialogs or viewers. Each
 * override appends one readable line to calls. The print call suspends on the dialogCloses timer,
 * so a test that sets holdsDialog can look at the screen while the dialog is open, then start the
 * timer to let printing finish.
 */
#pragma once

#include "reporting/paged_document.h"
#include "reporting/report_file_platform.h"

#include <QCoroSignal>
#include <QPageSize>
#include <QStringList>
#include <QTimer>

// The platform as a test scripts it: the print dialog stays open until dialogCloses fires
// (at once unless the test holds it), and every request is recorded.
class FakeReportFilePlatform final : public ReportFilePlatform {
public:
    explicit FakeReportFilePlatform(QString folder)
        : documents(std::move(folder))
    {
        // Single-shot, so each start fires one timeout and resumes the waiting print call once.
        dialogCloses.setSingleShot(true);
    }

    QString documentsFolder() const override { return documents; }

    QCoro::Task<> showPrintDialog(std::shared_ptr<const PagedDocument> document,
                                  QString jobName) override
    {
        // The last field tells whether the page size is A4, so a test can check the paper format
        // from the recorded text.
        calls << QStringLiteral("print dialog %1, %2 page(s), A4 %3")
                     .arg(jobName)
                     .arg(document->pageCount())
                     .arg(document->pageLayout().pageSize().id() == QPageSize::A4);
        if (!holdsDialog) {
            // The timer is started with zero delay instead of returning at once because the
            // timeout is queued: the co_await below is already waiting when it fires.
            dialogCloses.start(0);
        }
        co_await qCoro(&dialogCloses, &QTimer::timeout);
    }

    bool openWithDefaultViewer(const QString& filePath) override
    {
        calls << QStringLiteral("open ") + filePath;
        // A test sets opens or shares to false to act out a viewer or share request that fails.
        return opens;
    }

    bool share(const QString& filePath) override
    {
        calls << QStringLiteral("share ") + filePath;
        return shares;
    }

    QString documents;
    bool holdsDialog = false;
    bool opens = true;
    bool shares = true;
    QTimer dialogCloses;
    QStringList calls;
};
