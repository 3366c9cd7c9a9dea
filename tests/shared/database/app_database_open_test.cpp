// Opening files that this version did not just create: older, damaged, newer, or not databases.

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

namespace {

// Reads the whole file so a test can compare bytes before and after an open. A read failure is
// recorded as a non-fatal failure and yields an empty array, so the test goes on instead of
// stopping.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

// An ASSERT here returns from this helper only, not from the calling test. Opening with WriteOnly
// truncates the file, so an empty array leaves a zero-length file.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The error of a failed open, or a test failure when the file opened.
std::string openError(AppDatabase& database)
{
    // init() is the call that opens and checks the file. Only DatabaseOpenError is caught here;
    // any other exception escapes and fails the test as an error.
    try {
        database.init();
    } catch (const DatabaseOpenError& error) {
        return error.what();
    }
    ADD_FAILURE() << "the database opened";
    return {};
}

class AppDatabaseOpenTest : public ::testing::Test {
protected:
    // This is the full path of the file that every AppDatabase in these tests is given: the fixed
    // file name inside the temporary folder.
    QString path() const { return QDir(_folder.path()).filePath(TempDatabase::fileName); }

    // A file as this version writes it, then changed behind the program's back.
    void createFileThenRun(const std::string& statements)
    {
        // init() first produces a complete file of the current version. A raw SQLite connection
        // then edits it, so AppDatabase's checks never see the change being made.
        AppDatabase(TempDatabase::fileName, _folder.path()).init();
        // The SQLite::Database temporary is destroyed at the end of this statement, which closes
        // its connection before the test opens the file again.
        SQLite::Database(path().toStdString(), SQLite::OPEN_READWRITE).exec(statements);
    }

    // An open that fails leaves no connection behind: the last connection to a WAL file removes
    // its side files when it closes.
    void expectNoSideFiles() const
    {
        // These are the names SQLite gives a WAL file's side files: the file path with -wal and
        // -shm appended.
        EXPECT_FALSE(QFile::exists(path() + "-wal"));
        EXPECT_FALSE(QFile::exists(path() + "-shm"));
    }

    // Returns only the first row, with its columns joined by "|" (for example "6|3"). An empty
    // result gives an empty string, so a missing row fails the comparison instead of crashing.
    std::string openedInfo(const std::string& query)
    {
        AppDatabase database(TempDatabase::fileName, _folder.path());
        const auto rows = rowsAsText(database.database(), query);
        return rows.empty() ? "" : rows.front();
    }

    // QTemporaryDir deletes the folder and everything in it when the fixture is destroyed, so each
    // test starts with no database file.
    QTemporaryDir _folder;
};

// Each case has three parts: name becomes the test's name, change is the SQL run on a freshly
// created file, and reason is the text the open error must contain.
struct RefusedFile {
    const char* name;
    const char* change;
    const char* reason;
};

// gtest calls this to print a parameter in failure messages, so a failure shows the case name
// instead of the struct's raw bytes.
void PrintTo(const RefusedFile& file, std::ostream* out) { *out << file.name; }

class AppDatabaseRefusedFileTest : public AppDatabaseOpenTest,
                                   public ::testing::WithParamInterface<RefusedFile> {};

} // namespace

TEST_P(AppDatabaseRefusedFileTest, OpenFailsNamingTheFileAndLeavesItUntouched)
{
    createFileThenRun(GetParam().change);
    // The snapshot is taken after the change, so the comparison below checks only what the failed
    // open itself wrote.
    const QByteArray before = fileBytes(path());

    AppDatabase database(TempDatabase::fileName, _folder.path());
    EXPECT_THAT(openError(database),
                AllOf(HasSubstr(path().toStdString()), HasSubstr(GetParam().reason)));

    // Equal bytes also cover the schema version in the file header, so a refused open must neither
    // stamp nor migrate anything.
    EXPECT_EQ(fileBytes(path()), before);
    expectNoSideFiles();
    // A failed open is not remembered as an open connection.
    EXPECT_THROW(database.database(), DatabaseOpenError);
}

// The lambda names each instance after its name field, so each name must be a valid gtest
// identifier. ProductColumnMissing drops the two indexes first because SQLite refuses to drop a
// column that an index uses. VersionWithoutTaxColumns shows that version 5 is refused even though
// one of its tax columns is missing.
INSTANTIATE_TEST_SUITE_P(
    Files, AppDatabaseRefusedFileTest,
    ::testing::Values(
        RefusedFile{"OlderVersion", "PRAGMA user_version = 3", "schema version 3 is from an older"},
        RefusedFile{"VersionWithoutTaxColumns",
                    "ALTER TABLE sale_orders DROP COLUMN tax_details_known; "
                    "PRAGMA user_version = 5",
                    "schema version 5 is from an older"},
        // The tax columns are added before the check: a missing table must reach the check
        // instead of stopping that step with SQLite's own error.
        RefusedFile{"OrdersTableMissing", "DROP TABLE sale_orders", "table sale_orders is missing"},
        RefusedFile{"DailySummaryMissing", "DROP TABLE daily_sales_summary",
                    "table daily_sales_summary is missing"},
        RefusedFile{"CategoriesMissing", "DROP TABLE categories", "table categories is missing"},
        RefusedFile{"ProductColumnMissing",
                    "DROP INDEX idx_products_active_name; "
                    "DROP INDEX idx_products_active_category_name; "
                    "ALTER TABLE products DROP COLUMN is_active",
                    "column products.is_active is missing"},
        RefusedFile{"OrderLineColumnMissing",
                    "ALTER TABLE sale_items DROP COLUMN product_name_snapshot",
                    "column sale_items.product_name_snapshot is missing"}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(AppDatabaseOpenTest, RefusesFilesThatAreNotDatabasesWithoutWritingToThem)
{
    // Fills the array with a repeating byte pattern made from index * 7 + 3, truncated to char, so
    // the content has no text structure.
    QByteArray binary(4096, '\0');
    for (int index = 0; index < binary.size(); ++index) {
        binary[index] = static_cast<char>(index * 7 + 3);
    }
    // The three contents are comma-separated text, the patterned binary, and a valid 16-byte
    // SQLite header followed by 0xff bytes. All three must be refused with the same message.
    const QByteArray contents[] = {
        "Tea,10.00\nCoffee,12.50\n",
        binary,
        QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\xff'),
    };
    for (const QByteArray& content : contents) {
        // The first 16 bytes are shown in hex so that a failure names which content was being
        // opened.
        SCOPED_TRACE(content.left(16).toHex().toStdString());
        // The write truncates, so each iteration's file holds only its own bytes.
        writeFile(path(), content);

        AppDatabase database(TempDatabase::fileName, _folder.path());
        EXPECT_THAT(openError(database),
                    AllOf(HasSubstr(path().toStdString()), HasSubstr("file is not a database")));

        EXPECT_EQ(fileBytes(path()), content);
        expectNoSideFiles();
    }
}

TEST_F(AppDatabaseOpenTest, FailsWhenTheFolderDoesNotExist)
{
    const QString folder = QDir(_folder.path()).filePath("absent");
    AppDatabase database(TempDatabase::fileName, folder);

    // The message must carry the file path that AppDatabase reports, even though the file's folder
    // does not exist.
    EXPECT_THAT(openError(database), AllOf(HasSubstr(database.filePath().toStdString()),
                                           HasSubstr("unable to open database file")));
    // A failed open must not create the missing folder.
    EXPECT_FALSE(QDir(folder).exists());
}

TEST_F(AppDatabaseOpenTest, EmptyFileBecomesANewDatabase)
{
    // A zero-length file is not refused. The expected "6|3" means it is built as a new file with
    // schema version 6 and three app_settings rows.
    writeFile(path(), {});

    EXPECT_EQ(openedInfo("SELECT (SELECT user_version FROM pragma_user_version), "
                         "(SELECT count(*) FROM app_settings)"),
              "6|3");
}

TEST_F(AppDatabaseOpenTest, NewerVersionIsSetToTheCurrentOneAndCompletedLikeAnyOpen)
{
    // Version 7 is above the current 6 and is not refused. The expected "6|3|9" shows the version
    // reset to 6, the three settings rows back, and printers recreated with 9 columns.
    createFileThenRun("DROP TABLE printers; DELETE FROM app_settings; PRAGMA user_version = 7");

    EXPECT_EQ(openedInfo("SELECT (SELECT user_version FROM pragma_user_version), "
                         "(SELECT count(*) FROM app_settings), "
                         "(SELECT count(*) FROM pragma_table_info('printers'))"),
              "6|3|9");
}

TEST_F(AppDatabaseOpenTest, OrdersWithoutTaxColumnsGainThemAsUnknownTax)
{
    // The order row is written while the columns still exist; after that, every tax column is
    // dropped from both tables.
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

    // Opening adds the columns back with zero values and tax_details_known 0, while total_amount
    // keeps 118. The ".0" shows the total reads back as a real.
    EXPECT_EQ(openedInfo("SELECT id, total_amount, subtotal, tax_enabled, tax_percentage, "
                         "tax_amount, tax_details_known FROM sale_orders"),
              "o1|118.0|0.0|0|0.0|0.0|0");
    // The two summary columns are also restored, each exactly once.
    EXPECT_EQ(openedInfo("SELECT group_concat(name) FROM pragma_table_info('daily_sales_summary') "
                         "WHERE name IN ('total_subtotal', 'total_tax')"),
              "total_subtotal,total_tax");
}

TEST_F(AppDatabaseOpenTest, ExtraTablesAndColumnsAndOtherLetterCaseAreAccepted)
{
    // Adds an extra table and column, and renames two required columns to different letter case.
    createFileThenRun(R"(
        CREATE TABLE notes (text TEXT);
        INSERT INTO notes VALUES ('kept');
        ALTER TABLE products ADD COLUMN colour TEXT;
        ALTER TABLE sale_orders RENAME COLUMN tax_details_known TO TAX_DETAILS_KNOWN;
        ALTER TABLE printers RENAME COLUMN port TO Port;
    )");

    // Each group_concat returning a single name shows that the renamed columns passed the
    // required-column check without a second copy being added. The extra table's row is kept.
    EXPECT_EQ(openedInfo(R"(
        SELECT (SELECT text FROM notes),
               (SELECT group_concat(name) FROM pragma_table_info('products') WHERE name = 'colour'),
               (SELECT group_concat(name) FROM pragma_table_info('sale_orders')
                WHERE lower(name) = 'tax_details_known'),
               (SELECT group_concat(name) FROM pragma_table_info('printers')
                WHERE lower(name) = 'port'))"),
              "kept|colour|TAX_DETAILS_KNOWN|Port");
}
