/*
 * The constructor opens a fresh AppDatabase in its own temporary folder. reopen closes it and
 * opens the same file again. rowsAsText turns query results into plain strings that tests compare.
 */
#include "support/temp_database.h"

#include <SQLiteCpp/Statement.h>

#include <stdexcept>

namespace {

std::shared_ptr<AppDatabase> openIn(const QString& folder)
{
    auto database = std::make_shared<AppDatabase>(TempDatabase::fileName, folder);
    database->init();
    return database;
}

} // namespace

TempDatabase::TempDatabase()
{
    // Throwing here keeps a test from opening a database at an invalid path.
    if (!_folder.isValid()) {
        throw std::runtime_error("Could not create a temporary folder: " +
                                 _folder.errorString().toStdString());
    }
    _appDatabase = openIn(_folder.path());
}

void TempDatabase::reopen()
{
    // A copy held elsewhere would keep the old connection open, and the test would not see a
    // fresh start.
    if (_appDatabase.use_count() != 1) {
        throw std::logic_error("TempDatabase::reopen while the database is still shared");
    }
    // The old connection is closed before the new one opens the same file, so the reopen starts
    // the way a new program start does.
    _appDatabase.reset();
    _appDatabase = openIn(_folder.path());
}

std::vector<std::string> rowsAsText(SQLite::Database& db, const std::string& sql)
{
    SQLite::Statement query(db, sql);
    std::vector<std::string> rows;
    while (query.executeStep()) {
        std::string row;
        for (int index = 0; index < query.getColumnCount(); ++index) {
            const SQLite::Column column = query.getColumn(index);
            // For example, a row of 1, NULL and "x" becomes "1|NULL|x".
            row += (index > 0 ? "|" : "") + (column.isNull() ? "NULL" : column.getString());
        }
        rows.push_back(row);
    }
    return rows;
}
