#pragma once

#include <QString>

namespace SQLite {
class Database;
}

// The copy of the database file kept beside it before its schema is changed, so the shop keeps
// its data as it was whatever happens next.
namespace beforechangecopy {

// Writes a consistent copy of the open database (SQLite's online backup) under a temporary name
// in the file's folder, flushes it to the disk and only then gives it its name: the first free
// one of "<stem>", "<stem>-2", "<stem>-3", ... A crash while copying never leaves an incomplete
// file under a copy's name, and an existing copy is never overwritten.
//
// When the newest copy already beside the file holds the same bytes (a start that failed after
// writing it and is now tried again), that copy is kept and no new one is written. Returns the
// path of the copy. Throws on failure; nothing is left behind then.
QString write(SQLite::Database& db, const QString& databasePath, const QString& stem);

} // namespace beforechangecopy
