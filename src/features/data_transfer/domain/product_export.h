#pragma once

#include "features/data_transfer/domain/transfer_progress.h"

#include <QString>

namespace SQLite {
class Database;
}

// Writes the active products to a CSV file with the columns name, price, category, stock and
// barcode, by name: the file an import reads back into the same catalogue.
class ProductExport {
public:
    explicit ProductExport(SQLite::Database& database);

    // The number of products written. Throws TransferError, TransferCancelled (no file is left
    // then) or SQLite::Exception.
    qint64 run(const QString& filePath, const TransferProgress& progress);

private:
    SQLite::Database& _database;
};
