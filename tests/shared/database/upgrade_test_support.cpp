#include "upgrade_test_support.h"

#include "support/temp_database.h"

#include <QDir>
#include <QFile>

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
    // The folder path is a string literal joined at compile time, so fixtures are read from the
    // source tree rather than from the build folder.
    const QString fixturePath =
        QDir(TILLORA_SOURCE_DIR "/tests/shared/database/fixtures").filePath(fixtureName);
    QFile fixture(fixturePath);
    if (!fixture.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("Cannot read the fixture " + fixturePath.toStdString());
    }
    // Refuses an existing file. OPEN_CREATE would otherwise open it and run the fixture on top of
    // whatever it already holds.
    if (QFile::exists(databasePath)) {
        throw std::runtime_error("The fixture would overwrite " + databasePath.toStdString());
    }
    // exec runs the whole script, with all of its statements, on the new file.
    SQLite::Database(databasePath.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
        .exec(fixture.readAll().toStdString());
}

std::vector<std::string> databaseContents(const QString& databasePath)
{
    SQLite::Database db(databasePath.toStdString(), SQLite::OPEN_READWRITE);
    std::vector<std::string> contents = rowsAsText(db, "PRAGMA user_version");
    append(contents, rowsAsText(db, "SELECT type, name, tbl_name, sql FROM sqlite_master "
                                    "ORDER BY type, name"));
    // Each table name is wrapped in double quotes so names that are not plain identifiers still
    // work. The rowid prefix keeps rows with equal values apart.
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
    // Columns are ordered by name rather than position, so a column added by ALTER TABLE at the
    // end matches one declared in the middle of a new file.
    std::vector<std::string> shape = rowsAsText(db, R"(
        SELECT m.name, c.name, c.type, c."notnull", c.dflt_value, c.pk
        FROM sqlite_master m, pragma_table_info(m.name) c
        WHERE m.type = 'table' ORDER BY m.name, c.name)");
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
    TempDatabase fresh;
    // The shape is read while fresh is still alive; it is destroyed when the function returns.
    return schemaShape(fresh.db());
}
