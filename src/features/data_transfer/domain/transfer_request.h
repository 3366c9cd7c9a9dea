#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What the shop owner asked of the Data group.
struct TransferRequest {
    enum class Kind { exportSales, exportProducts, importProducts, previewImport, backUp };

    Kind kind = Kind::exportProducts;
    // The business dates of a sales export, both included.
    QDate from;
    QDate to;

    bool operator==(const TransferRequest&) const = default;
};

// What became of a request, in the shop owner's words: a one-line summary, and the rows an
// import skipped, one line each.
struct TransferOutcome {
    QString summary;
    QStringList details;

    bool operator==(const TransferOutcome&) const = default;
};
