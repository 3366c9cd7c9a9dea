/*
 * Reads and writes product rows joined to their category. Listing, searching and barcode lookups
 * return only active rows, each mapped by ProductMapper through the shared readProducts loop. Adds
 * and updates first resolve the category by its name and throw BusinessRuleError when none
 * matches. Deleting only clears is_active, so the row and its id stay in the table.
 */
#include "data/helper/products_helper.h"

#include "data/database/app_database.h"
#include "data/database/product_mapper.h"
#include "shared/result/business_rule_error.h"
#include "shared/time/clock.h"
#include "shared/time/time_text.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace {

// The shared SELECT head ends in a space so that callers can append their WHERE clause directly.
// The INNER JOIN leaves out any product whose category_id matches no category row.
const char* const productColumns =
    "SELECT p.id, p.name, p.price, c.name AS category, p.barcode, p.stock, p.qty, "
    "p.icon_code_point FROM products p INNER JOIN categories c ON c.id = p.category_id ";

// Steps the statement to its end and maps each row in order; no rows give an empty list.
QList<ProductPtr> readProducts(SQLite::Statement& query)
{
    QList<ProductPtr> products;
    while (query.executeStep()) {
        products.append(std::make_shared<const ProductModel>(ProductMapper::fromMap(query)));
    }
    return products;
}

} // namespace

ProductsHelper::ProductsHelper(std::shared_ptr<AppDatabase> database, std::shared_ptr<const Clock> clock)
    : _database(std::move(database))
    , _clock(std::move(clock))
{
}

// Reads the clock on every call, so each write is stamped with the time of its own call.
QString ProductsHelper::_timestamp() const { return timetext::localIso(_clock->now()); }

QList<ProductPtr> ProductsHelper::getProducts()
{
    SQLite::Statement query(_database->database(),
                            std::string(productColumns) +
                                "WHERE p.is_active = 1 ORDER BY p.name COLLATE NOCASE ASC "
                                "LIMIT ? OFFSET ?");
    // The offset is always 0, so only the first productListLimit rows (500) are ever returned.
    query.bind(1, productListLimit);
    query.bind(2, 0);
    return readProducts(query);
}

QList<ProductPtr> ProductsHelper::searchProducts(const QString& query)
{
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty()) {
        return getProducts();
    }
    SQLite::Statement search(_database->database(),
                             std::string(productColumns) +
                                 "WHERE p.is_active = 1 AND (p.name LIKE ? COLLATE NOCASE "
                                 "OR c.name LIKE ? COLLATE NOCASE OR p.barcode LIKE ?) "
                                 "ORDER BY p.name COLLATE NOCASE ASC");
    // Wraps the query in "%", so "cola" becomes "%cola%", and binds that one pattern to all three
    // placeholders. Unlike getProducts, this query has no row limit.
    const std::string pattern = QStringLiteral("%%1%").arg(trimmed).toStdString();
    for (int index = 1; index <= 3; ++index) {
        search.bind(index, pattern);
    }
    return readProducts(search);
}

// Uses "=", so a NULL barcode never matches. An empty string matches only rows whose stored
// barcode is the empty string.
QList<ProductPtr> ProductsHelper::findByBarcode(const QString& barcode)
{
    // "+" keeps the planner off the (is_active, name) index, which it would otherwise walk in
    // full to spare sorting the few rows a barcode has.
    SQLite::Statement query(_database->database(),
                            std::string(productColumns) +
                                "WHERE p.barcode = ? AND +p.is_active = 1 "
                                "ORDER BY p.name COLLATE NOCASE ASC");
    query.bind(1, barcode.toStdString());
    return readProducts(query);
}

// Matches the trimmed name ignoring case and returns the stored id, throwing when no category has
// that name.
QString ProductsHelper::_categoryIdByName(SQLite::Database& database, const QString& name)
{
    SQLite::Statement query(database,
                            "SELECT id FROM categories WHERE name = ? COLLATE NOCASE LIMIT 1");
    query.bind(1, name.trimmed().toStdString());
    if (!query.executeStep()) {
        throw BusinessRuleError(QStringLiteral("Selected category does not exist"));
    }
    return sql::text(query.getColumn(0));
}

ProductModel ProductsHelper::addProduct(const ProductModel& product)
{
    SQLite::Database& database = _database->database();
    const QString timestamp = _timestamp();
    const QString categoryId = _categoryIdByName(database, product.category);
    // An id already on the model is kept; an empty one is replaced by a new id from the clock's
    // current time.
    const QString id = product.id.isEmpty() ? timetext::microsecondId(_clock->now()) : product.id;
    // The returned model is what was written, except that category keeps the caller's text, not
    // the stored category's spelling.
    const ProductModel stored = product.withId(id).withName(product.name.trimmed());

    const sql::ColumnValues row = ProductMapper::toInsertMap(categoryId, stored, timestamp);
    SQLite::Statement insert(database, sql::insertStatement(QStringLiteral("products"), row).toStdString());
    sql::bindAll(insert, row);
    insert.exec();
    return stored;
}

std::optional<ProductModel> ProductsHelper::updateProduct(const ProductModel& product)
{
    SQLite::Database& database = _database->database();
    const QString timestamp = _timestamp();
    const QString categoryId = _categoryIdByName(database, product.category);

    SQLite::Statement update(database,
                             "UPDATE products SET name = ?, price = ?, category_id = ?, barcode = ?, "
                             "stock = ?, qty = ?, icon_code_point = ?, updated_at = ?, "
                             "sync_version = sync_version + 1 WHERE id = ? AND is_active = 1");
    sql::bindAll(update, {product.name.trimmed(), product.price, categoryId,
                          ProductMapper::nullableText(product.barcode),
                          ProductMapper::storedStock(product.stock), ProductMapper::storedQty(product.qty),
                          product.iconCodePoint, timestamp, product.id});
    // Only active rows match, so a soft-deleted product yields nothing even though its row still
    // exists.
    if (update.exec() == 0) {
        return std::nullopt;
    }
    return product.withName(product.name.trimmed());
}

// Sets is_active to 0 and stamps updated_at, but leaves sync_version as it is. The row stays, so
// lookups by id that ignore is_active still find it.
bool ProductsHelper::deleteProduct(const QString& id)
{
    SQLite::Statement update(_database->database(),
                             "UPDATE products SET is_active = 0, updated_at = ? "
                             "WHERE id = ? AND is_active = 1");
    sql::bindAll(update, {_timestamp(), id});
    return update.exec() > 0;
}
