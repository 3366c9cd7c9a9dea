// Opening files that this version did not just create: damaged, newer, or not databases.

#include "upgrade_test_support.h"

#include "support/temp_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Opened WriteOnly, which truncates, so each call replaces the whole file. A loop can then reuse
// one path for several contents.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    // Fails unless every byte was written.
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The error of a failed open, or a test failure when the file opened.
std::string openError(AppDatabase& database)
{
    // Returns the text of a DatabaseOpenError from init. Any other exception passes through and
    // fails the test.
    try {
        database.init();
    } catch (const DatabaseOpenError& error) {
        return error.what();
    }
    // Reaching here means init succeeded on a file it should have refused.
    ADD_FAILURE() << "the database opened";
    return {};
}

// Each test gets its own temporary folder. path() is the database file inside it, named
// TempDatabase::fileName.
class AppDatabaseOpenTest : public ::testing::Test {
protected:
    QString path() const { return QDir(_folder.path()).filePath(TempDatabase::fileName); }

    // A file as this version writes it, then changed behind the program's back.
    void createFileThenRun(const std::string& statements)
    {
        // The temporary AppDatabase is destroyed at the end of this statement, before the plain
        // connection below changes the file.
        AppDatabase(TempDatabase::fileName, _folder.path()).init();
        // The damage goes through a plain SQLiteCpp connection, so AppDatabase plays no part in
        // making it.
        SQLite::Database(path().toStdString(), SQLite::OPEN_READWRITE).exec(statements);
    }

    // An open that fails leaves no connection behind: the last connection to a WAL file removes
    // its side files when it closes.
    void expectNoSideFiles() const
    {
        EXPECT_FALSE(QFile::exists(path() + "-wal"));
        EXPECT_FALSE(QFile::exists(path() + "-shm"));
    }

    // Opens through database() with no init call, and returns the first row as text, or "" when
    // there is none.
    std::string openedInfo(const std::string& query)
    {
        AppDatabase database(TempDatabase::fileName, _folder.path());
        const auto rows = rowsAsText(database.database(), query);
        return rows.empty() ? "" : rows.front();
    }

    QTemporaryDir _folder;
};

// A current file with one product in a category and one order of it, then damaged.
struct DamagedFile {
    // Shown as the case's test name through PrintTo and the name generator below.
    const char* name;
    // SQL appended to the inserts, so it runs after the rows exist.
    const char* damage;
    // What the repaired file holds: each product with its category, the orders, the line names
    // and the day figures.
    const char* repaired;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const DamagedFile& file, std::ostream* out) { *out << file.name; }

class AppDatabaseDamagedFileTest : public AppDatabaseOpenTest,
                                   public ::testing::WithParamInterface<DamagedFile> {};

} // namespace

TEST_P(AppDatabaseDamagedFileTest, IsRebuiltWithWhatItStillHolds)
{
    // One category, one product, one order of 20 and its one line are stored first, then the
    // case's damage runs in the same exec.
    createFileThenRun(std::string(R"(
        INSERT INTO categories (id, name, created_at, updated_at) VALUES ('c1', 'Drinks', 't', 't');
        INSERT INTO products (id, name, category_id, created_at, updated_at)
            VALUES ('p1', 'Tea', 'c1', 't', 't');
        INSERT INTO sale_orders (id, order_number, total_amount, business_date, created_at,
                                 created_at_epoch_ms, updated_at)
            VALUES ('o1', 1, 20, '2025-03-07', '2025-03-07T10:00:00.000', 1, 't');
        INSERT INTO sale_items (id, order_id, product_id, product_name_snapshot, qty, unit_price,
                                line_total, business_date, created_at)
            VALUES ('o1_0', 'o1', 'p1', 'Tea', 2, 10, 20, '2025-03-07', 't');
    )") + GetParam().damage);

    // Opening a damaged file must repair it in place rather than fail.
    AppDatabase database(TempDatabase::fileName, _folder.path());
    SQLite::Database& db = database.database();

    // After repair the tables and columns match a newly created file's.
    EXPECT_EQ(schemaShape(db), newFileSchemaShape());
    // No row may point at a missing parent after the rebuild.
    EXPECT_THAT(rowsAsText(db, "PRAGMA foreign_key_check"), IsEmpty());
    // Returns one row of four group_concat results. Each is NULL when its table is empty, as with
    // OrdersTableMissing, where the orders and lines are gone. The test inserts no summary row,
    // and the expected "1 for 20.0" is the one order of 20.
    EXPECT_EQ(rowsAsText(db, R"(
                  SELECT (SELECT group_concat(p.name || ' in ' || c.name) FROM products p
                          JOIN categories c ON c.id = p.category_id),
                         (SELECT group_concat(id) FROM sale_orders),
                         (SELECT group_concat(product_name_snapshot) FROM sale_items),
                         (SELECT group_concat(business_date || ': ' || order_count || ' for '
                                              || total_revenue) FROM daily_sales_summary))"),
              std::vector<std::string>{GetParam().repaired});
}

// When categories is dropped, the product lands in a category named Uncategorized. The two indexes
// are dropped before is_active, because SQLite refuses to drop a column that an index uses.
INSTANTIATE_TEST_SUITE_P(
    Files, AppDatabaseDamagedFileTest,
    ::testing::Values(
        // The tax columns are added before the check: a missing table must reach the check
        // instead of stopping that step with SQLite's own error.
        DamagedFile{"OrdersTableMissing", "DROP TABLE sale_orders", "Tea in Drinks|NULL|NULL|NULL"},
        DamagedFile{"DailySummaryMissing", "DROP TABLE daily_sales_summary",
                    "Tea in Drinks|o1|Tea|2025-03-07: 1 for 20.0"},
        DamagedFile{"CategoriesMissing", "DROP TABLE categories",
                    "Tea in Uncategorized|o1|Tea|2025-03-07: 1 for 20.0"},
        DamagedFile{"ProductColumnMissing",
                    "DROP INDEX idx_products_active_name; "
                    "DROP INDEX idx_products_active_category_name; "
                    "ALTER TABLE products DROP COLUMN is_active",
                    "Tea in Drinks|o1|Tea|2025-03-07: 1 for 20.0"},
        DamagedFile{"OrderLineColumnMissing",
                    "ALTER TABLE sale_items DROP COLUMN product_name_snapshot",
                    "Tea in Drinks|o1|Tea|2025-03-07: 1 for 20.0"}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(AppDatabaseOpenTest, RefusesFilesThatAreNotDatabasesWithoutWritingToThem)
{
    // 4096 bytes filled by a fixed formula, so the content is the same on every run.
    QByteArray binary(4096, '\0');
    for (int index = 0; index < binary.size(); ++index) {
        binary[index] = static_cast<char>(index * 7 + 3);
    }
    // Three files that are not databases: plain CSV text, the patterned bytes, and a file that
    // starts with the SQLite header but is followed by 0xff bytes.
    const QByteArray contents[] = {
        "Tea,10.00\nCoffee,12.50\n",
        binary,
        QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\xff'),
    };
    for (const QByteArray& content : contents) {
        // The first 16 bytes in hex tell the three cases apart in a failure.
        SCOPED_TRACE(content.left(16).toHex().toStdString());
        writeFile(path(), content);

        AppDatabase database(TempDatabase::fileName, _folder.path());
        EXPECT_THAT(openError(database),
                    AllOf(HasSubstr(path().toStdString()), HasSubstr("file is not a database")));

        // The refused file must be left byte for byte as it was.
        EXPECT_EQ(fileBytes(path()), content);
        expectNoSideFiles();
    }
}

TEST_F(AppDatabaseOpenTest, FailsWhenTheFolderDoesNotExist)
{
    const QString folder = QDir(_folder.path()).filePath("absent");
    AppDatabase database(TempDatabase::fileName, folder);

    EXPECT_THAT(openError(database), AllOf(HasSubstr(database.filePath().toStdString()),
                                           HasSubstr("unable to open database file")));
    // A failed open must not create the missing folder.
    EXPECT_FALSE(QDir(folder).exists());
}

TEST_F(AppDatabaseOpenTest, EmptyFileBecomesANewDatabase)
{
    writeFile(path(), {});

    // A zero-byte file is set up as new: schema version 6 and the three default settings.
    EXPECT_EQ(openedInfo("SELECT (SELECT user_version FROM pragma_user_version), "
                         "(SELECT count(*) FROM app_settings)"),
              "6|3");
}

// Version 7 is newer than this program's 6, and printers is a table this version needs.
TEST_F(AppDatabaseOpenTest, NewerVersionWithoutATableThisVersionUsesIsRefusedAndKeepsItsVersion)
{
    createFileThenRun("DROP TABLE printers; DELETE FROM app_settings; PRAGMA user_version = 7");

    AppDatabase database(TempDatabase::fileName, _folder.path());
    EXPECT_THAT(openError(database), HasSubstr("table printers is missing"));

    SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
    // Still 7 and 0 settings: refusing the file neither lowered its version nor wrote the defaults
    // back.
    EXPECT_EQ(rowsAsText(db, "SELECT (SELECT user_version FROM pragma_user_version), "
                             "(SELECT count(*) FROM app_settings)"),
              std::vector<std::string>{"7|0"});
}

TEST_F(AppDatabaseOpenTest, OrdersWithoutTaxColumnsGainThemAsUnknownTax)
{
    createFileThenRun(R"(
        INSERT INTO sale_orders (id, order_number, total_amount, business_date, created_at,
                                 created_at_epoch_ms, updated_at)
            VALUES ('o1', 1, 118, '2025-03-07', 't', 0, 't');
        ALTER TABLE sale_orders DROP COLUMN subtotal;
        ALTER TABLE sale_orders DROP COLUMN tax_enabled;
        ALTER TABLE sale_orders DROP COLUMN tax_percentage;
        ALTER TABLE sale_orders DROP COLUMN tax_amount;
        ALTER TABLE sale_orders DROP COLUMN tax_details_known;
        ALTER TABLE daily_sales_summary DROP COLUMN total_subtotal;
        ALTER TABLE daily_sales_summary DROP COLUMN total_tax;
    )");

    // The total of 118 survives. The added columns read 0, and tax_details_known = 0 marks the
    // order's tax as unknown.
    EXPECT_EQ(openedInfo("SELECT id, total_amount, subtotal, tax_enabled, tax_percentage, "
                         "tax_amount, tax_details_known FROM sale_orders"),
              "o1|118.0|0.0|0|0.0|0.0|0");
    // Both daily summary columns are back.
    EXPECT_EQ(openedInfo("SELECT group_concat(name) FROM pragma_table_info('daily_sales_summary') "
                         "WHERE name IN ('total_subtotal', 'total_tax')"),
              "total_subtotal,total_tax");
}

// Unknown tables and columns are left alone, and columns renamed only in letter case count as
// present.
TEST_F(AppDatabaseOpenTest, ExtraTablesAndColumnsAndOtherLetterCaseAreAccepted)
{
    createFileThenRun(R"(
        CREATE TABLE notes (text TEXT);
        INSERT INTO notes VALUES ('kept');
        ALTER TABLE products ADD COLUMN colour TEXT;
        ALTER TABLE sale_orders RENAME COLUMN tax_details_known TO TAX_DETAILS_KNOWN;
        ALTER TABLE printers RENAME COLUMN port TO Port;
    )");

    // Expects the extra table's row, the extra column, and both renamed columns to keep exactly
    // their names.
    EXPECT_EQ(openedInfo(R"(
        SELECT (SELECT text FROM notes),
               (SELECT group_concat(name) FROM pragma_table_info('products') WHERE name = 'colour'),
               (SELECT group_concat(name) FROM pragma_table_info('sale_orders')
                WHERE lower(name) = 'tax_details_known'),
               (SELECT group_concat(name) FROM pragma_table_info('printers')
                WHERE lower(name) = 'port'))"),
              "kept|colour|TAX_DETAILS_KNOWN|Port");
}
