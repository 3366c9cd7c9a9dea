#pragma once

#include "features/data_transfer/domain/transfer_progress.h"

#include <QDate>
#include <QString>

namespace SQLite {
class Database;
}

// Writes the sales of a range of business dates to a CSV file, one row per order line: order
// number, date, time, product, category, quantity, unit price, line total, and the order's
// subtotal, tax and total on each of its lines, for a spreadsheet or the accountant.
class SalesExport {
public:
    explicit SalesExport(SQLite::Database& database);

    // The number of lines written. Throws TransferError, TransferCancelled (no file is left then)
    // or SQLite::Exception.
    qint64 run(const QString& filePath, QDate from, QDate to, const TransferProgress& progress);

private:
    SQLite::Database& _database;
};
