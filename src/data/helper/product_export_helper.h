#pragma once

#include "shared/models/catalogue_row.h"

#include <functional>

namespace SQLite {
class Database;
}

// Reads the active products as a catalogue file lists them, on the connection the caller gives.
// Failures throw SQLite::Exception.
class ProductExportHelper {
public:
    explicit ProductExportHelper(SQLite::Database& database);

    qint64 activeProductCount();
    // By name ignoring case.
    void forEachActiveProduct(const std::function<void(const CatalogueRow&)>& visit);

private:
    SQLite::Database& _database;
};
