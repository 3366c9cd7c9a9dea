#pragma once

#include <QString>
#include <QTemporaryFile>

namespace SQLite {
class Database;
}

// A consistent copy of an open database, made with SQLite's online backup while the program may
// go on writing, and written so that a crash never leaves half a file under a copy's name.
class DatabaseCopy {
public:
    // Copies the database into a temporary file beside targetPath ("<target>.copy-XXXXXX.partial")
    // and flushes it to the disk. Throws on failure; nothing is left behind then.
    DatabaseCopy(SQLite::Database& source, const QString& targetPath);
    DatabaseCopy(const DatabaseCopy&) = delete;
    DatabaseCopy& operator=(const DatabaseCopy&) = delete;

    // The temporary file; removed with this object unless published.
    QString partialPath() const { return _partial.fileName(); }

    // Gives the copy its name and flushes the folder's entry. With replace, a file of that name is
    // replaced in one step; without it, an existing file fails the call. Throws on failure.
    void publishAs(const QString& path, bool replace);

private:
    QTemporaryFile _partial;
};

// Waits until the file's bytes (or a folder's entries) are on the disk, not only in its cache.
// Throws std::runtime_error naming the path.
void syncToDisk(const QString& path);
