/*
 * Reads and writes the catalogue for an import through the connection it is given. Every new
 * category and product takes its id from _nextId, which seeds itself once from the largest numeric
 * id in both tables. After that, each id is strictly above the previous one and never below the
 * clock's count. The product insert and update statements are each prepared on first use and kept
 * for later calls, and they are reset before every bind.
 */
#include "data/helper/catalogue_transfer_helper.h"

#include "data/database/product_mapper.h"
#include "data/database/sql_values.h"
#include "shared/models/product_model.h"
#include "shared/time/clock.h"
#include "shared/time/time_text.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>

CatalogueTransferHelper::CatalogueTransferHelper(SQLite::Database& database, const Clock& clock)
    : _database(database)
    , _clock(clock)
{
}

CatalogueTransferHelper::~CatalogueTransferHelper() = default;

QString CatalogueTransferHelper::_nextId()
{
    // Zero means not yet seeded, so the query runs once per helper. CAST turns a non-numeric id
    // into 0 and IFNULL covers an empty table, so an empty catalogue seeds 0.
    if (_lastId == 0) {
        // Ids of rows added in the same microsecond by the program must not clash either.
        _lastId = _database
                      .execAndGet("SELECT MAX(IFNULL((SELECT MAX(CAST(id AS INTEGER)) FROM products), 0), "
                                  "IFNULL((SELECT MAX(CAST(id AS INTEGER)) FROM categories), 0))")
                      .getInt64();
    }
    // Seeded at 500 with a clock count of 1000, the next id is 1000, and a second call in the same
    // tick gives 1001. Seeded at 2000, it gives 2001, so ids never repeat even when the clock
    // stands still.
    _lastId = std::max(_lastId + 1, static_cast<qint64>(_clock.now().time_since_epoch().count()));
    return QString::number(_lastId);
}

QString CatalogueTransferHelper::_timestamp() const { return timetext::localIso(_clock.now()); }

QList<CatalogueTransferHelper::ActiveProduct> CatalogueTransferHelper::activeProducts()
{
    SQLite::Statement query(_database,
                            "SELECT id, name, barcode FROM products WHERE is_active = 1 ORDER BY rowid");
    QList<ActiveProduct> products;
    while (query.executeStep()) {
        // A NULL barcode becomes an empty QString, so callers cannot tell a missing barcode from
        // an empty one.
        products.append({sql::text(query.getColumn(0)), sql::text(query.getColumn(1)),
                         sql::optionalText(query.getColumn(2)).value_or(QString())});
    }
    return products;
}

QList<CatalogueTransferHelper::Category> CatalogueTransferHelper::categories()
{
    SQLite::Statement query(_database, "SELECT id, name FROM categories ORDER BY rowid");
    QList<Category> categories;
    while (query.executeStep()) {
        categories.append({sql::text(query.getColumn(0)), sql::text(query.getColumn(1))});
    }
    return categories;
}

QString CatalogueTransferHelper::addCategory(const QString& name)
{
    const QString id = _nextId();
    const QString timestamp = _timestamp();
    SQLite::Statement insert(_database,
                             "INSERT INTO categories (id, name, created_at, updated_at, sync_version) "
                             "VALUES (?, ?, ?, ?, 0)");
    // The trimmed name is stored, and one timestamp serves as both created_at and updated_at.
    sql::bindAll(insert, {id, name.trimmed(), timestamp, timestamp});
    insert.exec();
    return id;
}

QString CatalogueTransferHelper::addProduct(const CatalogueRow& row, const QString& categoryId)
{
    ProductModel product;
    product.id = _nextId();
    product.name = row.name;
    product.price = row.price;
    product.barcode = row.barcode;
    product.stock = row.stock.value_or(0);
    const sql::ColumnValues values = ProductMapper::toInsertMap(categoryId, product, _timestamp());
    // The statement is prepared from the first product's columns and reused after that, so each
    // later call's values must bind to those same columns in that order.
    if (!_insertProduct) {
        _insertProduct = std::make_unique<SQLite::Statement>(
            _database, sql::insertStatement(QStringLiteral("products"), values).toStdString());
    }
    // The reset lets the statement that ran for the previous row run again with new values.
    _insertProduct->reset();
    sql::bindAll(*_insertProduct, values);
    _insertProduct->exec();
    return product.id;
}

void CatalogueTransferHelper::updateProduct(const QString& id, const CatalogueRow& row,
                                            const QString& categoryId)
{
    if (!_updateProduct) {
        // Only active products match, so an unknown or inactive id updates no row and raises no
        // error. Each update raises sync_version by one.
        _updateProduct = std::make_unique<SQLite::Statement>(
            _database, "UPDATE products SET name = ?, price = ?, category_id = ?, "
                       "barcode = COALESCE(?, barcode), stock = COALESCE(?, stock), updated_at = ?, "
                       "sync_version = sync_version + 1 WHERE id = ? AND is_active = 1");
    }
    _updateProduct->reset();
    // An empty QVariant for a missing stock binds NULL, which COALESCE then replaces with the
    // stored stock.
    sql::bindAll(*_updateProduct,
                 {row.name.trimmed(), row.price, categoryId, ProductMapper::nullableText(row.barcode),
                  row.stock ? QVariant(*row.stock) : QVariant(), _timestamp(), id});
    _updateProduct->exec();
}
