// Files that must open without losing a row, or be refused without being changed: unusual names,
// older summaries, newer versions, missing columns, damage, and starts that fail.

#include "upgrade_test_support.h"

#include "data/database/integrity_check.h"
#include "support/temp_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Every product, order and line by id.
const std::string keptRowsQuery = R"(
    SELECT 'product ' || id FROM products
    UNION ALL SELECT 'order ' || id FROM sale_orders
    UNION ALL SELECT 'line ' || id FROM sale_items
    ORDER BY 1)";

// One parameter for TableNameCaseTest: the fixtures written in order into one file, and the sorted
// "kind id" rows that keptRowsQuery must return after opening.
struct FileWithRows {
    QStringList fixtures;
    std::vector<std::string> rows;
};

// Lets gtest print a parameter as its fixtures joined with " + " rather than as a byte dump when a
// case fails.
void PrintTo(const FileWithRows& file, std::ostream* out)
{
    *out << file.fixtures.join(" + ").toStdString();
}

// Builds a test-name suffix from a fixture file name by keeping the text before the first dot;
// "v6_shop.sql", for example, gives "v6_shop".
std::string fixtureTestName(const QString& fixture)
{
    return fixture.section(QLatin1Char('.'), 0, 0).toStdString();
}

// Runs SchemaUpgradeTest's helpers with a FileWithRows parameter.
class TableNameCaseTest : public SchemaUpgradeTest,
                          public ::testing::WithParamInterface<FileWithRows> {};

} // namespace

TEST_P(TableNameCaseTest, TablesNamedInAnotherLetterCaseKeepEveryRow)
{
    writeDatabaseFromFixtures(GetParam().fixtures, path());

    const auto database = openDatabase();
    SQLite::Database& db = database->database();

    // Every row must survive, and the opened file's schema must match that of a newly made file,
    // so no table is left behind under another letter case.
    EXPECT_THAT(rowsAsText(db, keptRowsQuery), ElementsAreArray(GetParam().rows));
    EXPECT_EQ(schemaShape(db), newFileSchemaShape());
    // foreign_key_check returns one row per broken reference, so an empty result means every line
    // still points at an existing order.
    EXPECT_THAT(rowsAsText(db, "PRAGMA foreign_key_check"), IsEmpty());
}

// Each test is named after its last fixture, which is the one that differs between the two
// instances.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, TableNameCaseTest,
    ::testing::Values(
        FileWithRows{{"v3_with_categories.sql", "v3_products_table_in_capitals.sql"},
                     {"line i1", "line i2", "line i4", "line i5", "order o1", "order o3",
                      "order o4", "product p1", "product p2", "product p3"}},
        FileWithRows{{"v6_shop.sql", "v6_sale_orders_table_in_mixed_case.sql"},
                     {"line o1_0", "line o1_1", "order o1", "product p1"}}),
    [](const auto& instance) { return fixtureTestName(instance.param.fixtures.last()); });

namespace {

// The parameter is the second fixture, applied on top of v5_without_tax_columns.sql.
class OlderSummaryKeyTest : public SchemaUpgradeTest,
                            public ::testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(OlderSummaryKeyTest, SummariesWithOtherKeysAreRebuiltInTheCurrentShape)
{
    writeDatabaseFromFixtures({"v5_without_tax_columns.sql", GetParam()}, path());

    const auto database = openDatabase();
    SQLite::Database& db = database->database();

    // The file must come out at user_version 6; the later tests treat a version 7 file as one made
    // by a newer version.
    EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), 6);
    EXPECT_EQ(schemaShape(db), newFileSchemaShape());
    // The tax columns that were absent come back with total_tax 0.0 and with total_subtotal equal
    // to total_revenue.
    EXPECT_THAT(rowsAsText(db, "SELECT business_date, order_count, total_revenue, total_subtotal, "
                               "total_tax, total_items FROM daily_sales_summary "
                               "ORDER BY business_date"),
                ElementsAreArray({"2024-05-01|2|30.75|30.75|0.0|3", "2024-05-02|1|7.0|7.0|0.0|1"}));
    // The summary row without a matching product id ends up keyed "legacy:" plus its lowercased
    // name, beside the rows keyed p1 and p2.
    EXPECT_THAT(rowsAsText(db, "SELECT business_date, product_key, product_name_snapshot, "
                               "qty_sold, total_sales FROM product_sales_daily_summary "
                               "ORDER BY business_date, product_key"),
                ElementsAreArray({"2024-05-01|legacy:samosa (old recipe)|Samosa (old recipe)|1|10.25",
                                  "2024-05-01|p1|Masala Tea|2|20.5",
                                  "2024-05-02|p2|Samosa|1|7.0"}));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, OlderSummaryKeyTest,
                         ::testing::Values("v5_daily_summary_without_key.sql",
                                           "v4_product_summary_keyed_on_two_columns.sql"),
                         [](const auto& instance) { return fixtureTestName(instance.param); });

TEST_F(SchemaUpgradeTest, RebuiltOrdersKeepHowTheyWerePaid)
{
    writeDatabaseFromFixtures({"v6_orders_without_epoch_column.sql", "v6_paid_orders.sql"}, path());

    const auto database = openDatabase();
    // Rebuilding sale_orders to add its missing column must carry the payment fields across. An
    // order that never recorded payment keeps NULLs rather than gaining values.
    EXPECT_THAT(rowsAsText(database->database(),
                           "SELECT id, payment_method, amount_received, change_given "
                           "FROM sale_orders ORDER BY order_number"),
                ElementsAre("o1|cash|50.0|14.6", "o2|NULL|NULL|NULL"));
    EXPECT_EQ(schemaShape(database->database()), newFileSchemaShape());
}

TEST_F(SchemaUpgradeTest, ANewerVersionsFileWithEverythingThisVersionUsesOpensUnchanged)
{
    writeDatabaseFromFixtures({"v6_shop.sql", "v7_extra_column_and_table.sql"}, path());
    // The whole contents before opening; the open must write nothing to a newer file that it can
    // use.
    const auto before = databaseContents(path());

    {
        const auto database = openDatabase();
        SQLite::Database& db = database->database();
        // Reads the newer version's extra column and table to show that they survived the open.
        EXPECT_EQ(rowsAsText(db, "SELECT (SELECT user_version FROM pragma_user_version), "
                                 "(SELECT colour FROM products), "
                                 "(SELECT number || ' ' || points FROM loyalty_cards)"),
                  std::vector<std::string>{"7|green|L-1 120"});
    }

    EXPECT_EQ(databaseContents(path()), before);
    // No before-upgrade copy appears beside the file.
    EXPECT_THAT(copiesBesideTheFile(), IsEmpty());
}

TEST_F(SchemaUpgradeTest, ANewerVersionsFileThatLacksAColumnIsRefusedAndLeftAsItWas)
{
    writeDatabaseFromFixtures({"v6_shop.sql", "v7_lines_without_product_name.sql"}, path());
    const QByteArray before = fileBytes(path());

    // The failure carries a problem kind, a technical message that names the missing column, and
    // an explanation that names the file's version.
    const auto failure = openFailure();

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->problem(), DatabaseProblem::newerVersion);
    EXPECT_THAT(failure->what(), HasSubstr("column sale_items.product_name_snapshot is missing"));
    EXPECT_THAT(failure->explanation().toStdString(),
                HasSubstr("The database was made by a newer version of Tillora (version 7)"));
    // A refusal touches nothing: the bytes stay the same, no -wal is created and no copy is made.
    EXPECT_EQ(fileBytes(path()), before);
    EXPECT_FALSE(QFile::exists(path() + "-wal"));
    EXPECT_THAT(copiesBesideTheFile(), IsEmpty());
}

TEST_F(SchemaUpgradeTest, AnOpenThatFailsAtItsLastStepLeavesTheFileAsItWas)
{
    writeDatabaseFromFixtures({"v6_shop.sql", "v6_printers_without_port_settings_refused.sql"},
                              path());
    const QByteArray before = fileBytes(path());

    // The open fails late, with "settings are locked". Comparing whole bytes afterwards shows that
    // the earlier upgrade steps were undone, not merely stopped.
    EXPECT_THAT(openError(), HasSubstr("settings are locked"));

    // Neither the printers' port nor the write-ahead log.
    EXPECT_EQ(fileBytes(path()), before);
    EXPECT_FALSE(QFile::exists(path() + "-wal"));
}

namespace {

// Rebuilds the table with every column but one, as a file damaged by hand would have it; or,
// when `inPlace`, drops the column and keeps the table's keys.
void dropColumn(const QString& databasePath, const std::string& table, const std::string& column,
                bool inPlace)
{
    // Opens read-write without the program's upgrade logic, so the damage is written exactly as
    // given.
    SQLite::Database db(databasePath.toStdString(), SQLite::OPEN_READWRITE);
    if (inPlace) {
        // SQLite allows DROP COLUMN only on a column that is not part of a key, index or
        // constraint, and the rest of the table's definition is kept.
        db.exec("ALTER TABLE " + table + " DROP COLUMN " + column);
        return;
    }
    const std::string kept =
        rowsAsText(db, "SELECT group_concat(name, ', ') FROM pragma_table_info('" + table +
                           "') WHERE name <> '" + column + "'")
            .front();
    // CREATE TABLE AS copies rows and column names only, so the rebuilt table loses its primary
    // key, foreign keys, defaults and NOT NULL constraints.
    db.exec("CREATE TABLE damaged AS SELECT " + kept + " FROM " + table + "; DROP TABLE " + table +
            "; ALTER TABLE damaged RENAME TO " + table);
}

} // namespace

TEST_F(SchemaUpgradeTest, AFileLackingAnyOneColumnIsRepairedWithEveryRowItCanKeep)
{
    // Every column of every table in a freshly made database, as "table|column" in table creation
    // and column order, with printers and app_settings left out.
    const std::vector<std::string> columns = [] {
        TempDatabase fresh;
        return rowsAsText(fresh.db(), R"(
            SELECT m.name, c.name FROM sqlite_master m, pragma_table_info(m.name) c
            WHERE m.type = 'table' AND m.name NOT IN ('printers', 'app_settings')
            ORDER BY m.rowid, c.cid)");
    }();
    const auto expectedShape = newFileSchemaShape();
    ASSERT_FALSE(columns.empty());
    // Tax columns are added to the table as it is, not by rebuilding it: their tables keep their
    // keys here, as the files that lack them have them.
    const std::set<std::string> addedInPlace{
        "sale_orders|subtotal",        "sale_orders|tax_enabled",
        "sale_orders|tax_percentage",  "sale_orders|tax_amount",
        "sale_orders|tax_details_known", "daily_sales_summary|total_subtotal",
        "daily_sales_summary|total_tax"};
    // The shop's file was written before orders kept their payment: it lacks these already.
    const std::set<std::string> laterThanTheShop{
        "sale_orders|payment_method", "sale_orders|amount_received", "sale_orders|change_given"};

    for (const std::string& tableAndColumn : columns) {
        if (laterThanTheShop.contains(tableAndColumn)) {
            continue;
        }
        SCOPED_TRACE(tableAndColumn);
        // Splits "sale_orders|subtotal", for example, into the table "sale_orders" and the column
        // "subtotal".
        const auto bar = tableAndColumn.find('|');
        const std::string table = tableAndColumn.substr(0, bar);
        const std::string column = tableAndColumn.substr(bar + 1);
        // Each damaged file gets a folder of its own, so every file opens alone and the files of
        // earlier columns stay apart.
        const QString folder = QDir(_folder.path()).filePath(QString::fromStdString(
            table + "-" + column));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(TempDatabase::fileName);
        writeDatabaseFromFixture("v6_shop.sql", file);
        dropColumn(file, table, column, addedInPlace.contains(tableAndColumn));

        // The try covers database(), so an open error for one column is recorded as a failure and
        // the loop moves on to the next column.
        AppDatabase database(TempDatabase::fileName, folder, _clock);
        try {
            SQLite::Database& db = database.database();
            // For columns added in place, only their return is checked, not the whole schema
            // shape.
            if (addedInPlace.contains(tableAndColumn)) {
                EXPECT_EQ(rowsAsText(db, "SELECT count(*) FROM pragma_table_info('" + table +
                                             "') WHERE name = '" + column + "'"),
                          std::vector<std::string>{"1"});
            } else {
                EXPECT_EQ(schemaShape(db), expectedShape);
            }
            EXPECT_THAT(rowsAsText(db, "PRAGMA foreign_key_check"), IsEmpty());
            // Lines without their order's id, or of an order that lost its id, cannot be kept.
            const bool linesLoseTheirOrder = tableAndColumn == "sale_orders|id" ||
                                             tableAndColumn == "sale_items|order_id";
            // The shop fixture holds one product, one order and two lines. Losing an order's id or
            // a line's order id leaves no line that can be kept, giving 1|1|0.
            EXPECT_EQ(rowsAsText(db, "SELECT (SELECT count(*) FROM products), "
                                     "(SELECT count(*) FROM sale_orders), "
                                     "(SELECT count(*) FROM sale_items)"),
                      std::vector<std::string>{linesLoseTheirOrder ? "1|1|0" : "1|1|2"});
        } catch (const DatabaseOpenError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

TEST_F(SchemaUpgradeTest, APrintersTableWithoutTheConnectionFlagGainsIt)
{
    writeDatabaseFromFixtures({"v6_shop.sql", "v6_printers_without_is_connected.sql"}, path());

    const auto database = openDatabase();

    // The missing flag comes back as 0 on the existing printer row.
    EXPECT_EQ(rowsAsText(database->database(), "SELECT address, name, is_connected FROM printers"),
              std::vector<std::string>{"192.168.1.50|Counter|0"});
}

TEST_F(SchemaUpgradeTest, StartsThatKeepFailingKeepOneCopyUntilTheFileChanges)
{
    writeDatabaseFromFixtures({"v3_with_categories.sql", "v3_settings_refused.sql"}, path());

    // Three failed starts, a minute apart, must all point at the same single copy while the file
    // is unchanged.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        const auto failure = openFailure();
        ASSERT_TRUE(failure);
        EXPECT_THAT(failure->what(), HasSubstr("settings are locked"));
        // The failure names the copy that holds the shop's data.
        EXPECT_EQ(failure->copyPath(), backupPath());
        EXPECT_THAT(copiesBesideTheFile(), ElementsAreArray({backupName}));
        // Advancing the clock means any new copy would carry a different timestamped name, so the
        // single-copy check has something to catch.
        _clock->advance(std::chrono::minutes{1});
    }

    // Changing one price alters the file, so the next failing start must make a second copy.
    SQLite::Database(path().toStdString(), SQLite::OPEN_READWRITE)
        .exec("UPDATE products SET price = 13 WHERE id = 'p1'");
    const auto failure = openFailure();

    ASSERT_TRUE(failure);
    // The second copy's name carries the clock's time after the loop's three one-minute advances.
    EXPECT_EQ(failure->copyPath().toStdString(),
              QDir(_folder.path()).filePath("tillora.db.before-upgrade-2025-07-01T020300").toStdString());
    EXPECT_EQ(copiesBesideTheFile().size(), 2u);
    // Nothing half-written is left beside the file.
    EXPECT_EQ(QDir(_folder.path()).entryList({"*.partial"}, QDir::Files), QStringList());
}

TEST_F(SchemaUpgradeTest, TheRepairSaysWhatItCouldNotKeepAndWhereTheCopyIs)
{
    writeDatabaseFromFixtures({"v6_shop.sql", "v6_orders_table_gone.sql"}, path());

    // The notice counts each kind of lost row and names the before-upgrade copy.
    const auto database = openDatabase();

    EXPECT_EQ(database->lostRowsNotice().value_or("").toStdString(),
              "Some data could not be kept when the database was brought up to date:\n"
              "- order lines whose order is missing or whose id is repeated: 2\n"
              "- days of sales figures whose orders are missing: 1\n"
              "The database as it was before is kept in " +
                  backupPath().toStdString() + ".");
    // Told once: the next start has nothing to repair.
    EXPECT_EQ(openDatabase()->lostRowsNotice(), std::nullopt);
}

TEST_F(SchemaUpgradeTest, ADaySummaryColumnAddedBackIsRecomputedFromTheOrders)
{
    writeDatabaseFromFixtures({"v6_shop.sql", "v6_daily_summary_without_tax.sql"}, path());

    const auto database = openDatabase();

    // The re-added tax columns are filled from the orders: revenue of 35.4 splits into a subtotal
    // of 30.0 and tax of 5.4, rather than the zeros seen for the older summaries.
    EXPECT_EQ(rowsAsText(database->database(),
                         "SELECT business_date, order_count, total_revenue, total_subtotal, "
                         "total_tax, total_items FROM daily_sales_summary"),
              std::vector<std::string>{"2025-03-07|1|35.4|30.0|5.4|3"});
    // Recomputing a column loses nothing, so no notice is given.
    EXPECT_EQ(database->lostRowsNotice(), std::nullopt);
}

TEST_F(SchemaUpgradeTest, AFileThatReadsAsNewThroughAForeignLogIsRefusedAndKeepsItsData)
{
    writeDatabaseFromFixture("v6_shop.sql", path());
    // A separate database whose log is later placed beside the shop's file.
    const QString foreign = QDir(_folder.path()).filePath("foreign.db");
    {
        SQLite::Database other(foreign.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Keep the log: closing would otherwise move it into the file and remove it.
        sqlite3_db_config(other.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // WAL mode is set before the fixture's writes so that they go to the log, which the
        // earlier setting keeps when the connection closes.
        other.exec("PRAGMA journal_mode = WAL");
        other.exec(fileBytes(QStringLiteral(TILLORA_SOURCE_DIR
                                            "/tests/data/database/fixtures/foreign_log.sql"))
                       .toStdString());
    }
    // The foreign log now sits where the shop's own log would be.
    ASSERT_TRUE(QFile::copy(foreign + "-wal", path() + "-wal"));
    const QByteArray shop = fileBytes(path());
    const QByteArray log = fileBytes(path() + "-wal");

    const auto failure = openFailure();

    ASSERT_TRUE(failure);
    // The refusal is of the hiddenData kind, and both the file and the foreign log keep their
    // exact bytes.
    EXPECT_EQ(failure->problem(), DatabaseProblem::hiddenData);
    EXPECT_EQ(fileBytes(path()), shop);
    EXPECT_EQ(fileBytes(path() + "-wal"), log);
}

TEST(IntegrityCheckTest, FindsNothingInASoundFileAndNamesTheDamageInABrokenOne)
{
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath("tillora.db");
    writeDatabaseFromFixture("v6_shop.sql", file);
    // nullopt means no problems were found; a damaged file gives a non-empty list instead.
    EXPECT_EQ(integritycheck::problemsIn(file), std::nullopt);

    // The page of the order lines' table, overwritten.
    const int page =
        SQLite::Database(file.toStdString())
            .execAndGet("SELECT rootpage FROM sqlite_master WHERE name = 'sale_items'")
            .getInt();
    {
        // Applies the same corruption as elsewhere: 64 bytes of 0xff at the start of the table's
        // root page, with the offset computed for 4096-byte pages.
        QFile broken(file);
        ASSERT_TRUE(broken.open(QIODevice::ReadWrite));
        ASSERT_TRUE(broken.seek(qint64(page - 1) * 4096));
        broken.write(QByteArray(64, '\xff'));
    }

    const auto problem = integritycheck::problemsIn(file);
    ASSERT_TRUE(problem);
    EXPECT_FALSE(problem->isEmpty());
}
