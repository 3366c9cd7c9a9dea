/*
 * Reads the active products for a catalogue export on a connection the caller owns, which must
 * outlive the helper: a count, then one callback per row, each joined to its category's name.
 */
#include "data/helper/product_export_helper.h"

#include "data/database/sql_values.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

ProductExportHelper::ProductExportHelper(SQLite::Database& database)
    : _database(database)
{
}

qint64 ProductExportHelper::activeProductCount()
{
    return _database.execAndGet("SELECT COUNT(*) FROM products WHERE is_active = 1").getInt64();
}

void ProductExportHelper::forEachActiveProduct(const std::function<void(const CatalogueRow&)>& visit)
{
    // p.rowid breaks ties between equal names, so the order repeats from run to run. A NULL
    // barcode reaches the callback as an empty string.
    SQLite::Statement query(_database,
                            "SELECT p.name, p.price, c.name, p.stock, p.barcode FROM products p "
                            "INNER JOIN categories c ON c.id = p.category_id "
                            "WHERE p.is_active = 1 ORDER BY p.name COLLATE NOCASE ASC, p.rowid");
    while (query.executeStep()) {
        visit(CatalogueRow{sql::text(query.getColumn(0)), query.getColumn(1).getDouble(),
                           sql::text(query.getColumn(2)), query.getColumn(3).getInt64(),
                           sql::optionalText(query.getColumn(4)).value_or(QString())});
    }
}
