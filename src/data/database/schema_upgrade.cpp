#include "data/database/schema_upgrade.h"

#include "data/database/database_logging.h"
#include "shared/time/clock.h"
#include "shared/time/time_text.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <array>
#include <stdexcept>

namespace {

constexpr std::string_view newCategories = "_v4_categories";
constexpr std::string_view newProducts = "_v4_products";
constexpr std::string_view newSaleOrders = "_v4_sale_orders";
constexpr std::string_view newSaleItems = "_v4_sale_items";

constexpr auto randomId = "lower(hex(randomblob(16)))";

// A product the copy cannot place goes here. A category of that name in another letter case may
// already have been copied under another id, so the id is looked up by name; the plain id is left
// for a file where "uncategorized" names some other category.
const std::string fallbackCategoryId =
    "COALESCE((SELECT id FROM _v4_categories WHERE name = 'Uncategorized'), 'uncategorized')";

// The conversions every copy applies to an old value. A column the old table lacks reads as NULL,
// and NULL counts as empty or invalid in each of them, so a missing column gets the same fallback
// as an empty value. Rows are inserted with OR IGNORE, which would silently drop a row whose value
// breaks NOT NULL or a CHECK: each conversion therefore always yields a valid value.

// The value as text; empty becomes `otherwise`.
std::string textOr(const std::string& value, const std::string& otherwise)
{
    return "COALESCE(NULLIF(CAST(" + value + " AS TEXT), ''), " + otherwise + ")";
}

// The value as text without surrounding blanks; empty becomes `otherwise`.
std::string trimmedTextOr(const std::string& value, const std::string& otherwise)
{
    return "COALESCE(NULLIF(trim(CAST(" + value + " AS TEXT)), ''), " + otherwise + ")";
}

// The value as an integer when it passes `condition` ("> 0", ">= 0"), else `otherwise`.
std::string integerOr(const std::string& value, std::string_view condition,
                      const std::string& otherwise)
{
    const std::string integer = "CAST(" + value + " AS INTEGER)";
    return "CASE WHEN " + integer + " " + std::string(condition) + " THEN " + integer + " ELSE " +
           otherwise + " END";
}

// The value as a real when it is 0 or more, else `otherwise`.
std::string amountOr(const std::string& value, const std::string& otherwise)
{
    const std::string real = "CAST(" + value + " AS REAL)";
    return "CASE WHEN " + real + " >= 0 THEN " + real + " ELSE " + otherwise + " END";
}

// 1 only when the value as an integer is 1.
std::string flagSetWhenOne(const std::string& value)
{
    return "CASE WHEN CAST(" + value + " AS INTEGER) = 1 THEN 1 ELSE 0 END";
}

std::string dropTableIfExists(std::string_view table)
{
    return "DROP TABLE IF EXISTS " + std::string(table);
}

} // namespace

SchemaUpgrade::SchemaUpgrade(AppDatabase& schema, SQLite::Database& db, const Clock& clock)
    : _schema(schema)
    , _db(db)
    , _clock(clock)
{
}

void SchemaUpgrade::upgradeFrom(int oldVersion)
{
    qCDebug(lcDatabase) << "upgrading from schema version" << oldVersion;
    bool rebuilt = false;
    if (oldVersion < 4) {
        _migrateToV4();
        rebuilt = true;
    }
    _schema._ensureSaleTaxColumns(_db);
    _schema._ensureDailySummaryTaxColumns(_db);
    // A version 4 or 5 file that lost a core table or column would otherwise get an empty table
    // whose products lose their categories, or fail on an index over the missing column.
    if (!rebuilt && _schema._schemaNeedsV4Repair(_db)) {
        _migrateToV4();
        rebuilt = true;
    }
    if (!rebuilt) {
        // Versions 4 and 5 kept summary tables of their own, whose keys need not be the ones the
        // replay below adds up on. Their figures are recomputed anyway.
        _dropSummaryTables();
        _schema._createSummaryTables(_db);
    }
    _schema._createCoreSchema(_db);
    _schema._ensurePrintersTable(_db);
    _schema._ensureSettingsTable(_db);
    _schema._createIndexes(_db);
    _schema._seedDefaultSettings(_db);
    // Files of versions 4 and 5 kept their summaries, which may not count tax the way this
    // version does. The rebuild above has just written them from the same orders and lines.
    if (!rebuilt) {
        _rebuildSalesSummaries();
    }
}

void SchemaUpgrade::repair() { _migrateToV4(); }

void SchemaUpgrade::_migrateToV4()
{
    // The renames below must carry every foreign key over to the final table names.
    _db.exec("PRAGMA legacy_alter_table = OFF");
    _dropMigrationTables();
    _schema._createCategoriesTable(_db, newCategories);
    _copyCategoriesToV4();
    _copyProductCategoriesToV4();
    if (_tableHasRows("products")) {
        _ensureFallbackCategory();
    }
    _schema._createProductsTable(_db, newCategories, newProducts);
    _copyProductsToV4();
    _schema._createSaleOrdersTable(_db, newSaleOrders);
    _schema._addSalePaymentColumns(_db, newSaleOrders);
    _copySaleOrdersToV4();
    _schema._createSaleItemsTable(_db, newSaleOrders, newProducts, newSaleItems);
    _copySaleItemsToV4();

    for (const std::string_view table : {"sale_items", "sale_orders", "products", "categories"}) {
        _dropCopiedTable(table);
    }
    const std::array<std::pair<std::string_view, std::string_view>, 4> renames{{
        {newCategories, "categories"},
        {newProducts, "products"},
        {newSaleOrders, "sale_orders"},
        {newSaleItems, "sale_items"},
    }};
    for (const auto& [from, to] : renames) {
        _db.exec("ALTER TABLE " + std::string(from) + " RENAME TO " + std::string(to));
    }

    _schema._ensurePrintersTable(_db);
    _schema._ensureSettingsTable(_db);
    _schema._ensureSaleTaxColumns(_db);
    _schema._ensureDailySummaryTaxColumns(_db);
    _dropSummaryTables();
    _schema._createSummaryTables(_db);
    _schema._ensureDailySummaryTaxColumns(_db);
    _rebuildSalesSummaries();
    _schema._createIndexes(_db);
    _schema._seedDefaultSettings(_db);
    qCDebug(lcDatabase) << "rebuilt the catalogue, orders and summaries";
}

void SchemaUpgrade::_dropMigrationTables()
{
    for (const std::string_view table : {newSaleItems, newSaleOrders, newProducts, newCategories}) {
        _db.exec(dropTableIfExists(table));
    }
}

void SchemaUpgrade::_copyCategoriesToV4()
{
    if (!_schema._tableExists(_db, "categories")) {
        return;
    }
    const ColumnNames columns = _schema._columnNames(_db, "categories");
    const auto old = [&columns](std::string_view name) {
        return _column(columns, name, "NULL", "c");
    };
    const std::string now = _now();
    const std::string name = "trim(CAST(" + old("name") + " AS TEXT))";
    // In file order, so that of two names differing only in letter case the first one stays.
    _copyRows(
        "categories", "categories with an empty or repeated name",
        "INSERT OR IGNORE INTO _v4_categories (id, name, created_at, updated_at, sync_version) "
        "SELECT " +
        textOr(old("id"), randomId) + ", " + name + ", " + textOr(old("created_at"), now) + ", " +
        textOr(old("updated_at"), now) + ", " + integerOr(old("sync_version"), ">= 0", "0") +
        " FROM categories c WHERE " + name + " <> '' ORDER BY c.rowid");
}

void SchemaUpgrade::_copyProductCategoriesToV4()
{
    if (!_schema._columnNames(_db, "products").contains("category")) {
        return;
    }
    const std::string now = _now();
    const std::string name = "trim(CAST(p.category AS TEXT))";
    // A name already present in any letter case clashes with the unique name and is skipped.
    _db.exec(
        "INSERT OR IGNORE INTO _v4_categories (id, name, created_at, updated_at, sync_version) "
        "SELECT " +
        std::string(randomId) + ", " + name + ", " + now + ", " + now +
        ", 0 FROM products p WHERE " + name + " <> '' ORDER BY p.rowid");
}

bool SchemaUpgrade::_tableHasRows(std::string_view table)
{
    return _schema._tableExists(_db, table) &&
           SQLite::Statement(_db, "SELECT 1 FROM " + std::string(table) + " LIMIT 1").executeStep();
}

void SchemaUpgrade::_ensureFallbackCategory()
{
    const std::string now = _now();
    _db.exec(
        "INSERT OR IGNORE INTO _v4_categories (id, name, created_at, updated_at, sync_version) "
        "VALUES ('uncategorized', 'Uncategorized', " +
        now + ", " + now + ", 0)");
}

void SchemaUpgrade::_copyProductsToV4()
{
    if (!_schema._tableExists(_db, "products")) {
        return;
    }
    const ColumnNames columns = _schema._columnNames(_db, "products");
    const auto old = [&columns](std::string_view name) {
        return _column(columns, name, "NULL", "p");
    };
    const std::string now = _now();

    // The fallback alone when the old table has neither column: COALESCE needs two arguments.
    std::string category = fallbackCategoryId;
    if (columns.contains("category")) {
        // The categories' name column compares without regard to letter case.
        category = "COALESCE((SELECT id FROM _v4_categories "
                   "WHERE name = trim(CAST(p.category AS TEXT))), " +
                   category + ")";
    }
    if (columns.contains("category_id")) {
        category = "COALESCE((SELECT id FROM _v4_categories "
                   "WHERE id = CAST(p.category_id AS TEXT)), " +
                   category + ")";
    }

    _copyRows("products", "products with a repeated id",
              "INSERT OR IGNORE INTO _v4_products (id, name, price, category_id, barcode, stock, "
             "qty, icon_code_point, created_at, updated_at, is_active, sync_version) SELECT " +
             textOr(old("id"), randomId) + ", " + trimmedTextOr(old("name"), "'Unnamed product'") +
             ", " + amountOr(old("price"), "0") + ", " + category + ", " +
             trimmedTextOr(old("barcode"), "NULL") + ", " + integerOr(old("stock"), ">= 0", "0") +
             ", " + integerOr(old("qty"), "> 0", "1") + ", " +
             integerOr(old("icon_code_point"), "> 0", "57779") + ", " +
             textOr(old("created_at"), now) + ", " + textOr(old("updated_at"), now) +
             ", CASE WHEN CAST(" + old("is_active") + " AS INTEGER) = 0 THEN 0 ELSE 1 END, " +
             integerOr(old("sync_version"), ">= 0", "0") + " FROM products p ORDER BY p.rowid");
}

void SchemaUpgrade::_copySaleOrdersToV4()
{
    if (!_schema._tableExists(_db, "sale_orders")) {
        return;
    }
    const ColumnNames columns = _schema._columnNames(_db, "sale_orders");
    const auto old = [&columns](std::string_view name) {
        return _column(columns, name, "NULL", "o");
    };
    const Instant now = _clock.now();
    const std::string nowText = _sqlQuote(timetext::localIso(now));
    const std::string createdAt = textOr(old("created_at"), nowText);
    // strftime reads the time stamp as UTC and answers text (or NULL when it cannot read it).
    const std::string epochFromCreatedAt =
        "CAST(strftime('%s', " + createdAt + ") AS INTEGER) * 1000";
    const std::string epoch = "COALESCE(" + integerOr(old("created_at_epoch_ms"), "> 0", "NULL") +
                              ", " + epochFromCreatedAt + ", " +
                              std::to_string(timetext::epochMilliseconds(now)) + ")";
    const std::string businessDate = "COALESCE(NULLIF(substr(CAST(" + old("business_date") +
                                     " AS TEXT), 1, 10), ''), " + "NULLIF(substr(" + createdAt +
                                     ", 1, 10), ''), " + _sqlQuote(timetext::businessDate(now)) +
                                     ")";
    // Orders from before tax was recorded charged their whole total as the subtotal.
    const std::string subtotal = _column(columns, "subtotal", old("total_amount"), "o");

    // A payment is kept as it was recorded; a method this program never wrote reads as none.
    const std::string paymentMethod = "CASE WHEN " + old("payment_method") +
                                      " IN ('cash', 'upi', 'card', 'other') THEN " +
                                      old("payment_method") + " END";

    // In file order: an order whose number was already taken by an earlier one is skipped.
    _copyRows("sale_orders", "orders with a repeated id or order number",
              "INSERT OR IGNORE INTO _v4_sale_orders (id, order_number, total_amount, subtotal, "
             "tax_enabled, tax_percentage, tax_amount, tax_details_known, total_items, "
             "business_date, created_at, created_at_epoch_ms, updated_at, sync_version, "
             "payment_method, amount_received, change_given) SELECT " +
             textOr(old("id"), randomId) + ", " + integerOr(old("order_number"), "> 0", "o.rowid") +
             ", " + amountOr(old("total_amount"), "0") + ", " + amountOr(subtotal, "0") + ", " +
             flagSetWhenOne(old("tax_enabled")) + ", " + amountOr(old("tax_percentage"), "0") +
             ", " + amountOr(old("tax_amount"), "0") + ", " +
             flagSetWhenOne(old("tax_details_known")) + ", " +
             integerOr(old("total_items"), ">= 0", "0") + ", " + businessDate + ", " + createdAt +
             ", " + epoch + ", " + textOr(old("updated_at"), nowText) + ", " +
             integerOr(old("sync_version"), ">= 0", "0") + ", " + paymentMethod + ", " +
             amountOr(old("amount_received"), "NULL") + ", " +
             amountOr(old("change_given"), "NULL") + " FROM sale_orders o ORDER BY o.rowid");
}

void SchemaUpgrade::_copySaleItemsToV4()
{
    if (!_schema._tableExists(_db, "sale_items")) {
        return;
    }
    const ColumnNames columns = _schema._columnNames(_db, "sale_items");
    const auto old = [&columns](std::string_view name) {
        return _column(columns, name, "NULL", "si");
    };

    // A line keeps its product only while that product's row exists; a line of a product removed
    // long ago keeps its snapshot and loses the link, as it would have when the row was deleted.
    std::string productMatch = "0";
    std::string productId = "NULL";
    if (columns.contains("product_id")) {
        productMatch = "p.id = CAST(si.product_id AS TEXT)";
        productId = "p.id";
    } else if (columns.contains("product_name")) {
        // Names need not be unique: take the first product of that name, so that each line is
        // copied once.
        productMatch = "p.rowid = (SELECT rowid FROM _v4_products "
                       "WHERE name = trim(CAST(si.product_name AS TEXT)) COLLATE NOCASE "
                       "ORDER BY rowid LIMIT 1)";
    }
    const std::string qty = integerOr(old("qty"), "> 0", "1");
    const std::string unitPrice = amountOr(old("unit_price"), "0");

    _copyRows(
        "sale_items", "order lines whose order is missing or whose id is repeated",
        "INSERT OR IGNORE INTO _v4_sale_items (id, order_id, product_id, "
        "product_name_snapshot, barcode_snapshot, category_id_snapshot, "
        "category_name_snapshot, qty, unit_price, line_total, business_date, created_at) "
        "SELECT " +
        textOr(old("id"), randomId) + ", so.id, " + productId + ", " +
        trimmedTextOr(old("product_name_snapshot"),
                      trimmedTextOr(old("product_name"), "COALESCE(p.name, 'Unknown product')")) +
        ", " + trimmedTextOr(old("barcode_snapshot"), "p.barcode") + ", " +
        textOr(old("category_id_snapshot"), "p.category_id") + ", " +
        trimmedTextOr(old("category_name_snapshot"), "c.name") + ", " + qty + ", " + unitPrice +
        ", " + amountOr(old("line_total"), unitPrice + " * " + qty) +
        ", so.business_date, so.created_at "
        "FROM sale_items si "
        "JOIN _v4_sale_orders so ON so.id = CAST(" +
        old("order_id") +
        " AS TEXT) "
        "LEFT JOIN _v4_products p ON " +
        productMatch +
        " "
        "LEFT JOIN _v4_categories c ON c.id = p.category_id "
        "ORDER BY si.rowid");
}

void SchemaUpgrade::_copyRows(std::string_view table, const char* lostRowsAre,
                              const std::string& insert)
{
    _copiedTables.insert(std::string(table));
    const qint64 read =
        _db.execAndGet("SELECT count(*) FROM " + std::string(table)).getInt64();
    _noteLost(lostRowsAre, read - _db.exec(insert));
}

void SchemaUpgrade::_noteLost(const char* what, qint64 count)
{
    if (count > 0) {
        _lostRows.append({QString::fromUtf8(what), count});
    }
}

void SchemaUpgrade::_noteLostSummaryDays()
{
    if (!_schema._tableExists(_db, "daily_sales_summary")) {
        return;
    }
    const ColumnNames columns = _schema._columnNames(_db, "daily_sales_summary");
    if (!columns.contains("business_date")) {
        return;
    }
    const std::string heldSales =
        columns.contains("order_count") ? "CAST(d.order_count AS INTEGER) > 0" : "1";
    _noteLost("days of sales figures whose orders are missing",
              _db.execAndGet("SELECT count(*) FROM daily_sales_summary d WHERE " + heldSales +
                             " AND NOT EXISTS (SELECT 1 FROM sale_orders o "
                             "WHERE o.business_date = d.business_date)")
                  .getInt64());
}

void SchemaUpgrade::recomputeSummaries()
{
    _noteLostSummaryDays();
    _rebuildSalesSummaries();
}

void SchemaUpgrade::_dropCopiedTable(std::string_view table)
{
    // Asks SQLite itself whether the name resolves to a table, independently of the lookup that
    // decided whether to copy it.
    const bool exists = [this, table] {
        SQLite::Statement columns(_db, "SELECT count(*) FROM pragma_table_info(?)");
        columns.bind(1, std::string(table));
        return columns.executeStep() && columns.getColumn(0).getInt() > 0;
    }();
    if (exists && !_copiedTables.contains(table) && _tableHasRows(table)) {
        throw std::runtime_error("table " + std::string(table) +
                                 " still holds rows that were not copied");
    }
    _db.exec(dropTableIfExists(table));
}

void SchemaUpgrade::_dropSummaryTables()
{
    _noteLostSummaryDays();
    _db.exec(dropTableIfExists("product_sales_daily_summary"));
    _db.exec(dropTableIfExists("daily_sales_summary"));
}

void SchemaUpgrade::_rebuildSalesSummaries()
{
    const std::string now = _now();
    _db.exec("DELETE FROM daily_sales_summary");
    _db.exec("DELETE FROM product_sales_daily_summary");
    // Orders without known tax details count their whole total as subtotal and no tax. NULLs add
    // nothing, as in a sum.
    _db.exec("INSERT INTO daily_sales_summary (business_date, order_count, total_revenue, "
             "total_subtotal, total_tax, total_items, updated_at) "
             "SELECT business_date, 1, COALESCE(total_amount, 0), "
             "COALESCE(CASE WHEN tax_details_known = 1 THEN subtotal ELSE total_amount END, 0), "
             "COALESCE(CASE WHEN tax_details_known = 1 THEN tax_amount END, 0), "
             "COALESCE(total_items, 0), " +
             now +
             " FROM sale_orders WHERE true ORDER BY rowid "
             "ON CONFLICT (business_date) DO UPDATE SET "
             "order_count = order_count + 1, "
             "total_revenue = total_revenue + excluded.total_revenue, "
             "total_subtotal = total_subtotal + excluded.total_subtotal, "
             "total_tax = total_tax + excluded.total_tax, "
             "total_items = total_items + excluded.total_items");
    // The first line of a group sets its category, as the first sale of the day does when sales
    // are recorded. Lines without a usable product id are keyed by their lower-cased name.
    _db.exec("INSERT INTO product_sales_daily_summary (business_date, product_key, product_id, "
             "product_name_snapshot, category_id_snapshot, category_name_snapshot, qty_sold, "
             "total_sales, updated_at) "
             "SELECT business_date, "
             "CASE WHEN trim(COALESCE(product_id, '')) <> '' THEN product_id "
             "ELSE 'legacy:' || lower(product_name_snapshot) END, "
             "NULLIF(product_id, ''), product_name_snapshot, category_id_snapshot, "
             "category_name_snapshot, COALESCE(qty, 0), COALESCE(line_total, 0), " +
             now +
             " FROM sale_items WHERE true ORDER BY rowid "
             "ON CONFLICT (business_date, product_key, product_name_snapshot) DO UPDATE SET "
             "qty_sold = qty_sold + excluded.qty_sold, "
             "total_sales = total_sales + excluded.total_sales");
}

std::string SchemaUpgrade::_column(const ColumnNames& columns, std::string_view name,
                                   std::string_view fallback, std::string_view alias)
{
    if (columns.contains(name)) {
        return std::string(alias) + "." + std::string(name);
    }
    return std::string(fallback);
}

std::string SchemaUpgrade::_sqlQuote(const QString& text)
{
    std::string quoted = "'";
    for (const char character : text.toStdString()) {
        if (character == '\'') {
            quoted += '\'';
        }
        quoted += character;
    }
    return quoted + "'";
}

std::string SchemaUpgrade::_now() const { return _sqlQuote(timetext::localIso(_clock.now())); }
