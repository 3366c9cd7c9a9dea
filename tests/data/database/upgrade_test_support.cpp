/*
 * Builds and inspects database files for schema-upgrade tests. Fixture SQL scripts are run in
 * order into a new file, which a SchemaUpgradeTest then opens through AppDatabase with its fake
 * clock. databaseContents and schemaShape turn a database into ordered text rows, so two files can
 * be compared as plain vectors. Each file is written from fixtures before openDatabase,
 * openFailure or copiesBesideTheFile look at it.
 */
#include "upgrade_test_support.h"

#include "support/temp_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <stdexcept>

namespace {

void append(std::vector<std::string>& rows, const std::vector<std::string>& more)
{
    rows.insert(rows.end(), more.begin(), more.end());
}

} // namespace

void writeDatabaseFromFixture(const QString& fixtureName, const QString& databasePath)
{
    writeDatabaseFromFixtures({fixtureName}, databasePath);
}

void writeDatabaseFromFixtures(const QStringList& fixtureNames, const QString& databasePath)
{
    // Refuses an existing path, because OPEN_CREATE would otherwise open that file and add the
    // fixture on top of it.
    if (QFile::exists(databasePath)) {
        throw std::runtime_error("The fixture would overwrite " + databasePath.toStdString());
    }
    SQLite::Database db(databasePath.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    for (const QString& fixtureName : fixtureNames) {
        const QString fixturePath =
            QDir(TILLORA_SOURCE_DIR "/tests/data/database/fixtures").filePath(fixtureName);
        QFile fixture(fixturePath);
        if (!fixture.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("Cannot read the fixture " + fixturePath.toStdString());
        }
        // The whole script runs at once and may hold many statements; each later fixture sees what
        // the earlier ones left.
        db.exec(fixture.readAll().toStdString());
    }
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("Cannot read " + path.toStdString());
    }
    return file.readAll();
}

std::vector<std::string> databaseContents(const QString& databasePath)
{
    // Without OPEN_CREATE, a missing path fails instead of quietly making an empty database.
    SQLite::Database db(databasePath.toStdString(), SQLite::OPEN_READWRITE);
    std::vector<std::string> contents = rowsAsText(db, "PRAGMA user_version");
    append(contents, rowsAsText(db, "SELECT type, name, tbl_name, sql FROM sqlite_master "
                                    "ORDER BY type, name"));
    // Tables are taken in name order and their rows in rowid order, so the text does not depend on
    // how SQLite scans them.
    for (const std::string& table :
         rowsAsText(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        for (const std::string& row :
             rowsAsText(db, "SELECT rowid, * FROM \"" + table + "\" ORDER BY rowid")) {
            contents.push_back(table + ": " + row);
        }
    }
    return contents;
}

std::vector<std::string> schemaShape(SQLite::Database& db)
{
    // Columns are sorted by name, so a column that ALTER TABLE appended matches the same column
    // declared mid-table in a fresh CREATE TABLE.
    std::vector<std::string> shape = rowsAsText(db, R"(
        SELECT m.name, c.name, c.type, c."notnull", c.dflt_value, c.pk
        FROM sqlite_master m, pragma_table_info(m.name) c
        WHERE m.type = 'table' ORDER BY m.name, c.name)");
    // Foreign keys are listed per table, ordered by the referencing column.
    append(shape, rowsAsText(db, R"(
        SELECT m.name, f."from", f."table", f."to", f.on_update, f.on_delete
        FROM sqlite_master m, pragma_foreign_key_list(m.name) f
        WHERE m.type = 'table' ORDER BY m.name, f."from")"));
    // Automatic indexes (primary keys, UNIQUE) are named after the table that first had them.
    append(shape, rowsAsText(db, R"(
        SELECT m.tbl_name, iif(m.name LIKE 'sqlite_autoindex_%', 'automatic', m.name),
               group_concat(i.name || iif(i."desc", ' DESC', '') || ' ' || i.coll, ', ')
        FROM sqlite_master m, pragma_index_xinfo(m.name) i
        WHERE m.type = 'index' AND i.key = 1
        GROUP BY m.name ORDER BY 1, 2, 3)"));
    return shape;
}

std::vector<std::string> newFileSchemaShape()
{
    // The temporary database goes away on return; only its shape text is kept.
    TempDatabase fresh;
    return schemaShape(fresh.db());
}

QString SchemaUpgradeTest::path() const
{
    return QDir(_folder.path()).filePath(TempDatabase::fileName);
}

QString SchemaUpgradeTest::backupPath() const { return QDir(_folder.path()).filePath(backupName); }

std::unique_ptr<AppDatabase> SchemaUpgradeTest::openDatabase() const
{
    // Opens the file named TempDatabase::fileName in the folder, the same file path() names.
    auto database = std::make_unique<AppDatabase>(TempDatabase::fileName, _folder.path(), _clock);
    database->init();
    return database;
}

std::string SchemaUpgradeTest::openError() const
{
    const auto failure = openFailure();
    // Empty when the open succeeded, and openFailure has then already recorded the test failure.
    return failure ? failure->what() : std::string();
}

std::optional<DatabaseOpenError> SchemaUpgradeTest::openFailure() const
{
    try {
        // The opened database is dropped at once; only whether init throws matters here.
        openDatabase();
    } catch (const DatabaseOpenError& error) {
        return error;
    }
    // A non-fatal failure: the test goes on and the caller gets no error.
    ADD_FAILURE() << "the database opened";
    return std::nullopt;
}

qint64 SchemaUpgradeTest::writeLargeFixture(const char* fixture, const char* bulkRows) const
{
    writeDatabaseFromFixture(fixture, path());
    // The temporary connection closes at the end of this statement, before the file's size is
    // read.
    SQLite::Database(path().toStdString(), SQLite::OPEN_READWRITE).exec(bulkRows);
    return QFileInfo(path()).size();
}

std::vector<std::string> SchemaUpgradeTest::copiesBesideTheFile() const
{
    std::vector<std::string> names;
    for (const QString& name :
         QDir(_folder.path()).entryList({"*.before-upgrade-*"}, QDir::Files, QDir::Name)) {
        names.push_back(name.toStdString());
    }
    return names;
}
