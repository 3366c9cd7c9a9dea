#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What the shop owner asked of the Data group.
struct TransferRequest {
    // A restore is asked in two steps: the backup is chosen and checked, then, once the owner
    // has said yes, the checked file is staged for the next start.
    enum class Kind {
        exportSales,
        exportProducts,
        importProducts,
        previewImport,
        backUp,
        checkRestore,
        stageRestore
    };

    Kind kind = Kind::exportProducts;
    // The business dates of a sales export, both included.
    QDate from;
    QDate to;
    // The file already chosen, when no file dialog is wanted (the backup a restore stages).
    QString file;

    bool operator==(const TransferRequest&) const = default;
};

// What became of a request, in the shop owner's words: a one-line summary, and the rows an
// import skipped, one line each. A restore's check names the backup that passed it; a staged
// restore needs the program to start again.
struct TransferOutcome {
    QString summary;
    QStringList details;
    QString checkedBackup;
    bool restartNeeded = false;

    bool operator==(const TransferOutcome&) const = default;
};
