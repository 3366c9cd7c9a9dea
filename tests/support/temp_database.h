#pragma once

#include "data/database/app_database.h"

#include <QString>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>

#include <memory>
#include <string>
#include <vector>

// A real database file, opened by AppDatabase in a folder of its own that is removed afterwards.
class TempDatabase {
public:
    static constexpr auto fileName = "tillora.db";

    TempDatabase();

    const std::shared_ptr<AppDatabase>& appDatabase() const { return _appDatabase; }
    SQLite::Database& db() const { return _appDatabase->database(); }
    QString folder() const { return _folder.path(); }
    QString filePath() const { return _appDatabase->filePath(); }

    // Closes the connection and opens the same file again, as the next start of the program
    // would. Whatever was built on the previous AppDatabase must be built again.
    void reopen();

private:
    QTemporaryDir _folder;
    std::shared_ptr<AppDatabase> _appDatabase;
};

// Every row of a query as one text, its columns joined by "|" and NULL written as "NULL", so
// tests can compare whole results and read them in failure messages.
std::vector<std::string> rowsAsText(SQLite::Database& db, const std::string& sql);
