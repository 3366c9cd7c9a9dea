#include "support/temp_database.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Absent stays nullopt and empty stays "", so the tests can tell the two apart.
std::optional<std::string> setting(const TempDatabase& temp, const QString& key)
{
    const std::optional<QString> value = temp.appDatabase()->getAppSetting(key);
    return value ? std::optional(value->toStdString()) : std::nullopt;
}

// Every table or index of the file by name, each with what the query tells about it.
using Listing = std::map<std::string, std::vector<std::string>>;

// Lists each table or index of the given type from sqlite_master, skipping SQLite's automatic
// constraint indexes. For each name it runs describeQuery with the name bound to parameter 1 and
// keeps the first column of every row. The map orders entries by name, and each vector keeps the
// query's row order.
Listing schemaListing(SQLite::Database& db, const char* type, const char* describeQuery)
{
    SQLite::Statement names(
        db, "SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_autoindex_%'");
    names.bind(1, type);
    Listing listing;
    while (names.executeStep()) {
        const std::string name = names.getColumn(0).getString();
        // A new statement for each name, since the outer statement is still stepping.
        SQLite::Statement describe(db, describeQuery);
        describe.bind(1, name);
        while (describe.executeStep()) {
            listing[name].push_back(describe.getColumn(0).getString());
        }
    }
    return listing;
}

// A category with one product, and one order with one line of that product.
void insertCatalogueAndSale(SQLite::Database& db)
{
    // Barcode and snapshot values are set, so later tests can see what survives after the product
    // is deleted.
    db.exec(R"(
        INSERT INTO categories (id, name, created_at, updated_at) VALUES ('c1', 'Drinks', 't', 't');
        INSERT INTO products (id, name, category_id, barcode, created_at, updated_at)
            VALUES ('p1', 'Tea', 'c1', '890123', 't', 't');
        INSERT INTO sale_orders (id, order_number, business_date, created_at, created_at_epoch_ms,
                                 updated_at)
            VALUES ('o1', 1, '2025-03-07', 't', 0, 't');
        INSERT INTO sale_items (id, order_id, product_id, product_name_snapshot, barcode_snapshot,
                                category_id_snapshot, category_name_snapshot, qty, unit_price,
                                line_total, business_date, created_at)
            VALUES ('o1_0', 'o1', 'p1', 'Tea', '890123', 'c1', 'Drinks', 2, 10, 20, '2025-03-07',
                    't');
    )");
}

} // namespace

TEST(AppDatabaseTest, NewFileHasTheCurrentSchemaVersionAndConnectionSettings)
{
    TempDatabase temp;
    SQLite::Database& db = temp.db();

    // 6 is the schema version a new file gets.
    EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), 6);
    EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), "wal");
    EXPECT_EQ(db.execAndGet("PRAGMA synchronous").getInt(), 2)
        << "FULL, so no committed sale is lost";
    // Foreign keys are on for this connection; the cascade and refusal tests below depend on it.
    EXPECT_EQ(db.execAndGet("PRAGMA foreign_keys").getInt(), 1);
    // A new file holds exactly these three settings, ordered by key.
    EXPECT_THAT(rowsAsText(db, "SELECT key, value FROM app_settings ORDER BY key"),
                ElementsAre("tax_enabled|false", "tax_percentage|18",
                            "thank_you_note|Thank you. Visit again"));
}

TEST(AppDatabaseTest, NewFileHasExactlyTheTablesAndColumnsTheProgramQueries)
{
    TempDatabase temp;
    const Listing expected = {
        {"app_settings", {"key", "value"}},
        {"categories", {"id", "name", "created_at", "updated_at", "sync_version"}},
        {"daily_sales_summary",
         {"business_date", "order_count", "total_revenue", "total_subtotal", "total_tax",
          "total_items", "updated_at"}},
        {"printers",
         {"address", "name", "type", "vendor_id", "product_id", "is_ble", "port", "is_connected",
          "updated_at", "added_by_hand", "paper_width", "non_ascii_text", "cash_drawer"}},
        {"product_sales_daily_summary",
         {"business_date", "product_key", "product_id", "product_name_snapshot",
          "category_id_snapshot", "category_name_snapshot", "qty_sold", "total_sales",
          "updated_at"}},
        {"products",
         {"id", "name", "price", "category_id", "barcode", "stock", "qty", "icon_code_point",
          "created_at", "updated_at", "is_active", "sync_version"}},
        {"sale_items",
         {"id", "order_id", "product_id", "product_name_snapshot", "barcode_snapshot",
          "category_id_snapshot", "category_name_snapshot", "qty", "unit_price", "line_total",
          "business_date", "created_at"}},
        {"sale_orders",
         {"id", "order_number", "total_amount", "subtotal", "tax_enabled", "tax_percentage",
          "tax_amount", "tax_details_known", "total_items", "business_date", "created_at",
          "created_at_epoch_ms", "updated_at", "sync_version", "payment_method",
          "amount_received", "change_given"}},
    };

    EXPECT_EQ(
        schemaListing(temp.db(), "table", "SELECT name FROM pragma_table_info(?1) ORDER BY cid"),
        expected);
}

TEST(AppDatabaseTest, NewFileHasItsIndexes)
{
    TempDatabase temp;
    // Each index's table and key columns, with their order and collation when not the default.
    const Listing expected = {
        {"idx_printers_connected", {"printers", "is_connected"}},
        {"idx_product_sales_daily_date_qty",
         {"product_sales_daily_summary", "business_date", "qty_sold DESC"}},
        {"idx_product_sales_daily_date_product_totals",
         {"product_sales_daily_summary", "business_date", "product_key", "product_name_snapshot",
          "qty_sold", "total_sales"}},
        {"idx_product_sales_daily_product_date",
         {"product_sales_daily_summary", "product_key", "business_date"}},
        {"idx_products_active_category_name",
         {"products", "is_active", "category_id", "name NOCASE"}},
        {"idx_products_active_name", {"products", "is_active", "name NOCASE"}},
        {"idx_products_barcode", {"products", "barcode"}},
        {"idx_sale_items_business_product", {"sale_items", "business_date", "product_id"}},
        {"idx_sale_items_order_id", {"sale_items", "order_id"}},
        {"idx_sale_orders_business_date", {"sale_orders", "business_date"}},
        {"idx_sale_orders_created_epoch", {"sale_orders", "created_at_epoch_ms DESC"}},
        {"idx_sale_orders_order_number", {"sale_orders", "order_number DESC"}},
    };

    // The first row is the index's table. Then each key column follows in index order, with "
    // DESC" when descending and the collation when not BINARY; key = 1 leaves out the rowid entry.
    // For example, idx_products_active_name gives products, is_active and "name NOCASE".
    EXPECT_EQ(schemaListing(temp.db(), "index", R"(
                  SELECT tbl_name FROM sqlite_master WHERE name = ?1
                  UNION ALL
                  SELECT * FROM (SELECT name || iif("desc", ' DESC', '')
                                        || iif(coll <> 'BINARY', ' ' || coll, '')
                                 FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno))"),
              expected);
}

TEST(AppDatabaseTest, ColumnsTakeTheirDefaults)
{
    TempDatabase temp;
    SQLite::Database& db = temp.db();
    insertCatalogueAndSale(db);
    // Only the required printer columns are given, so the rest show their defaults.
    db.exec("INSERT INTO printers (address, name) VALUES ('192.168.1.50', 'Counter')");

    // Only barcode was set by insertCatalogueAndSale; every other value here is a column default.
    EXPECT_THAT(rowsAsText(db, "SELECT price, barcode, stock, qty, icon_code_point, is_active, "
                               "sync_version FROM products"),
                ElementsAre("0.0|890123|0|1|57779|1|0"));
    EXPECT_THAT(rowsAsText(db, "SELECT total_amount, subtotal, tax_enabled, tax_percentage, "
                               "tax_amount, tax_details_known, total_items, sync_version "
                               "FROM sale_orders"),
                ElementsAre("0.0|0.0|0|0.0|0.0|0|0|0"));
    EXPECT_THAT(rowsAsText(db, "SELECT type, vendor_id, product_id, is_ble, port, is_connected, "
                               "updated_at FROM printers"),
                ElementsAre("usb|NULL|NULL|0|9100|0|NULL"));
}

TEST(AppDatabaseTest, ConstraintsRefuseRowsTheProgramMustNeverStore)
{
    struct Case {
        const char* what;
        const char* statement;
    };
    // Each statement breaks one rule against the base rows. 'DRINKS' clashes with 'Drinks', so
    // category names are unique regardless of case. The last case inserts two identical summary
    // rows in one statement.
    const Case cases[] = {
        {"category name differing only in case",
         "INSERT INTO categories (id, name, created_at, updated_at) VALUES ('c2', 'DRINKS', 't', "
         "'t')"},
        {"negative price", "UPDATE products SET price = -0.01"},
        {"negative stock", "UPDATE products SET stock = -1"},
        {"zero product qty", "UPDATE products SET qty = 0"},
        {"is_active not a boolean", "UPDATE products SET is_active = 2"},
        {"product in unknown category", "UPDATE products SET category_id = 'nope'"},
        {"duplicate order number",
         "INSERT INTO sale_orders (id, order_number, business_date, created_at, "
         "created_at_epoch_ms, updated_at) VALUES ('o2', 1, 'd', 't', 0, 't')"},
        {"negative total", "UPDATE sale_orders SET total_amount = -1"},
        {"tax_enabled not a boolean", "UPDATE sale_orders SET tax_enabled = 2"},
        {"tax_details_known not a boolean", "UPDATE sale_orders SET tax_details_known = 2"},
        {"negative total_items", "UPDATE sale_orders SET total_items = -1"},
        {"zero line qty", "UPDATE sale_items SET qty = 0"},
        {"negative unit price", "UPDATE sale_items SET unit_price = -1"},
        {"line of unknown order", "UPDATE sale_items SET order_id = 'nope'"},
        {"line of unknown product", "UPDATE sale_items SET product_id = 'nope'"},
        {"duplicate product summary row",
         "INSERT INTO product_sales_daily_summary (business_date, product_key, "
         "product_name_snapshot, updated_at) VALUES ('d', 'p1', 'Tea', 't'), ('d', 'p1', 'Tea', "
         "'t')"},
    };
    TempDatabase temp;
    SQLite::Database& db = temp.db();
    insertCatalogueAndSale(db);

    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.what);
        // Each statement must be refused with an exception.
        EXPECT_THROW(db.exec(refused.statement), SQLite::Exception);
    }
    // The refused inserts left no extra category or order behind.
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM categories").getInt(), 1);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM sale_orders").getInt(), 1);
}

TEST(AppDatabaseTest, ForeignKeysProtectCategoriesAndFollowOrdersAndProducts)
{
    TempDatabase temp;
    SQLite::Database& db = temp.db();
    insertCatalogueAndSale(db);

    try {
        // A category that still has products cannot be deleted.
        db.exec("DELETE FROM categories WHERE id = 'c1'");
        ADD_FAILURE() << "a category with products was deleted";
    } catch (const SQLite::Exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("FOREIGN KEY"));
    }

    // Changing a category's id carries over to its products.
    db.exec("UPDATE categories SET id = 'c9' WHERE id = 'c1'");
    EXPECT_EQ(db.execAndGet("SELECT category_id FROM products").getString(), "c9");

    // Deleting a product clears product_id on its lines, but the snapshot columns keep its name,
    // barcode and category.
    db.exec("DELETE FROM products WHERE id = 'p1'");
    EXPECT_THAT(rowsAsText(db, "SELECT product_id, product_name_snapshot, barcode_snapshot, "
                               "category_id_snapshot, category_name_snapshot FROM sale_items"),
                ElementsAre("NULL|Tea|890123|c1|Drinks"));

    // Deleting an order deletes its lines with it.
    db.exec("DELETE FROM sale_orders WHERE id = 'o1'");
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM sale_items").getInt(), 0);
}

TEST(AppDatabaseTest, OpeningTheFileAgainChangesNothing)
{
    TempDatabase temp;
    insertCatalogueAndSale(temp.db());
    temp.appDatabase()->saveAppSetting("shop_name", "Corner Shop");
    // Captures the schema text, settings, products, lines and version, so any change made by
    // opening again shows up.
    const auto dump = [&temp] {
        auto rows =
            rowsAsText(temp.db(), "SELECT type, name, sql FROM sqlite_master ORDER BY name");
        for (const char* query :
             {"SELECT * FROM app_settings ORDER BY key", "SELECT * FROM products",
              "SELECT * FROM sale_items", "PRAGMA user_version"}) {
            const auto more = rowsAsText(temp.db(), query);
            rows.insert(rows.end(), more.begin(), more.end());
        }
        return rows;
    };
    const auto before = dump();

    temp.reopen();

    EXPECT_EQ(dump(), before);
}

TEST(AppDatabaseTest, SettingsReadBackExactlyWhatWasStored)
{
    TempDatabase temp;
    AppDatabase& database = *temp.appDatabase();

    EXPECT_EQ(setting(temp, "shop_name"), std::nullopt);
    database.saveAppSetting("shop_name", "Corner Store");
    // Overwrites the first value with non-ASCII text, which must read back unchanged.
    database.saveAppSetting("shop_name", "ராம் Stores ₹");
    EXPECT_EQ(setting(temp, "shop_name"), "ராம் Stores ₹");

    // An empty string is stored and read back as empty, not as absent.
    database.saveAppSetting("shop_address", "");
    EXPECT_EQ(setting(temp, "shop_address"), "");
    // A NULL value reads as absent, the same as a missing key.
    temp.db().exec("UPDATE app_settings SET value = NULL WHERE key = 'shop_address'");
    EXPECT_EQ(setting(temp, "shop_address"), std::nullopt);

    // A key is matched exactly: a value bound with ?, never pasted into the statement.
    EXPECT_EQ(setting(temp, "shop_name' OR '1'='1"), std::nullopt);
}

TEST(AppDatabaseTest, SaveAppSettingsWritesEveryEntryInOrder)
{
    TempDatabase temp;

    // Entries are written in order, so the later "shop_name" wins.
    temp.appDatabase()->saveAppSettings(
        {{"shop_name", "First"}, {"shop_mobile", "98450 12345"}, {"shop_name", "Second"}});

    EXPECT_EQ(setting(temp, "shop_name"), "Second");
    EXPECT_EQ(setting(temp, "shop_mobile"), "98450 12345");
}

TEST(AppDatabaseTest, SaveAppSettingsStoresNothingWhenOneEntryFails)
{
    TempDatabase temp;
    AppDatabase& database = *temp.appDatabase();
    database.saveAppSetting("shop_name", "Old");
    // The trigger aborts any insert of the key 'refused', making the second entry of the batch
    // fail.
    temp.db().exec("CREATE TRIGGER refuse BEFORE INSERT ON app_settings "
                   "WHEN NEW.key = 'refused' BEGIN SELECT RAISE(ABORT, 'refused by test'); END");

    try {
        database.saveAppSettings({{"shop_name", "New"}, {"refused", "x"}});
        ADD_FAILURE() << "saveAppSettings did not pass the error on";
    } catch (const SQLite::Exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("refused by test"));
    }

    // The first entry was rolled back along with the failed one.
    EXPECT_EQ(setting(temp, "shop_name"), "Old");
    EXPECT_EQ(setting(temp, "refused"), std::nullopt);
    // The failed transaction is over: the next save is not caught up in it.
    database.saveAppSettings({{"shop_name", "Later"}});
    // Reopening shows that "Later" was committed to the file.
    temp.reopen();
    EXPECT_EQ(setting(temp, "shop_name"), "Later");
}

TEST(AppDatabaseTest, ReopeningKeepsSavedSettingsAndRestoresDeletedDefaults)
{
    TempDatabase temp;
    temp.appDatabase()->saveAppSettings({{"tax_percentage", "5"}, {"tax_enabled", "true"}});
    temp.db().exec("DELETE FROM app_settings WHERE key = 'thank_you_note'");

    temp.reopen();

    // Saved values are kept, and only the deleted default comes back.
    EXPECT_EQ(setting(temp, "tax_percentage"), "5");
    EXPECT_EQ(setting(temp, "tax_enabled"), "true");
    EXPECT_EQ(setting(temp, "thank_you_note"), "Thank you. Visit again");
}

TEST(AppDatabaseTest, OlderPrintersTableGainsTheLaterColumns)
{
    TempDatabase temp;
    // Swaps in a printers table with only three columns and one connected printer.
    temp.db().exec(R"(
        DROP TABLE printers;
        CREATE TABLE printers (address TEXT PRIMARY KEY, name TEXT NOT NULL,
                               is_connected INTEGER NOT NULL DEFAULT 0);
        INSERT INTO printers (address, name, is_connected) VALUES ('192.168.1.50', 'Counter', 1);
    )");

    temp.reopen();

    // The later columns are added after the old ones, with the defaults usb, 0 and 9100 or NULL,
    // and the row's is_connected of 1 is kept.
    EXPECT_THAT(rowsAsText(temp.db(), "SELECT * FROM printers"),
                ElementsAre("192.168.1.50|Counter|1|usb|NULL|NULL|0|9100|NULL|NULL|NULL|NULL|NULL"));
    // The index on is_connected is created for the rebuilt table.
    EXPECT_EQ(temp.db()
                  .execAndGet("SELECT count(*) FROM sqlite_master "
                              "WHERE name = 'idx_printers_connected'")
                  .getInt(),
              1);
}
