#pragma once

#include <QString>

#include <memory>

namespace SQLite {
class Database;
}

// A connection of its own to the program's database file, for long work on another thread (a
// SQLite connection must stay on one thread at a time). Set up as the program's: foreign keys on,
// synchronous FULL, and a wait for the other connection's lock instead of failing at once.
// Throws SQLite::Exception when the file cannot be opened.
std::unique_ptr<SQLite::Database> openWorkerConnection(const QString& databasePath);
