#pragma once

#include "features/data_transfer/domain/transfer_progress.h"

#include <QList>
#include <QString>

class Clock;

namespace SQLite {
class Database;
}

// A row of the file that was left out, and why.
struct SkippedRow {
    int line = 0;
    QString reason;

    bool operator==(const SkippedRow&) const = default;
};

struct ImportReport {
    qint64 added = 0;
    qint64 updated = 0;
    qint64 categoriesAdded = 0;
    QList<SkippedRow> skipped;
    // Nothing was written: the figures say what an import would do.
    bool dryRun = false;

    bool operator==(const ImportReport&) const = default;
};

// Loads a catalogue file (see CsvDocument and ProductRowReader) into the products. A row matches
// an active product by its barcode when it has one, else by its name ignoring case; a matched
// row updates that product, any other row adds one, and categories the file names that do not
// exist are added. Rows that break a rule, or match several products, are skipped and reported
// with their line. Every write is in one transaction; a dry run rolls it back, so it reports
// exactly what the import would do.
class ProductImport {
public:
    ProductImport(SQLite::Database& database, const Clock& clock);

    // Throws TransferError when the file cannot be read or used, TransferCancelled when the
    // progress asks to stop (nothing is written then), SQLite::Exception when the database fails.
    ImportReport run(const QString& filePath, bool dryRun, const TransferProgress& progress);

private:
    SQLite::Database& _database;
    const Clock& _clock;
};
