/*
 * Writes the copy kept before a schema change: write deletes partial copies left by an interrupted
 * start, then backs the open database up into a new partial file. If the newest existing copy has
 * the same size and SHA-256 hash, that copy's path is returned and the partial file is dropped.
 * Otherwise the partial file is renamed to the first unused name built from the stem.
 */
#include "data/database/before_change_copy.h"

#include "data/database/database_copy.h"
#include "data/database/database_logging.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Database.h>

#include <optional>
#include <stdexcept>

namespace beforechangecopy {

namespace {

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

// Hashes the whole file in one read. An unreadable file throws with its path and error, which ends
// write.
QByteArray sha256(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    }
    return hash.result();
}

bool sameBytes(const QString& first, const QString& second)
{
    // Sizes are compared first, so both files are read in full for hashing only when their sizes
    // agree.
    return QFileInfo(first).size() == QFileInfo(second).size() && sha256(first) == sha256(second);
}

// The most recently written copy of the database, or nothing.
std::optional<QString> newestCopy(const QString& databasePath)
{
    const QFileInfo database(databasePath);
    // QDir::Time sorts by modification time, newest first, so the first entry is the latest copy.
    const QFileInfoList copies =
        database.dir().entryInfoList({database.fileName() + QStringLiteral(".before-upgrade-*")},
                                     QDir::Files, QDir::Time);
    if (copies.isEmpty()) {
        return std::nullopt;
    }
    return copies.first().filePath();
}

QString firstFreeName(const QString& stem)
{
    for (int attempt = 1;; ++attempt) {
        // Example: stem S gives S, then S-2, then S-3. The loop ends at the first name with no
        // file.
        const QString path = attempt == 1 ? stem : QStringLiteral("%1-%2").arg(stem).arg(attempt);
        if (!QFileInfo::exists(path)) {
            return path;
        }
    }
}

} // namespace

QString write(SQLite::Database& db, const QString& databasePath, const QString& stem)
{
    // Left by a start that was killed while copying; never a copy anyone can use.
    const QFileInfo database(databasePath);
    for (const QFileInfo& stale : database.dir().entryInfoList(
             {database.fileName() + QStringLiteral(".copy-*.partial")}, QDir::Files)) {
        QFile::remove(stale.filePath());
    }
    // Removed again on every way out, unless it becomes the copy.
    DatabaseCopy partial(db, databasePath);

    if (const auto newest = newestCopy(databasePath);
        newest && sameBytes(partial.partialPath(), *newest)) {
        qCDebug(lcDatabase) << "the copy" << *newest << "already holds" << databasePath
                            << "as it is now";
        return *newest;
    }
    const QString path = firstFreeName(stem);
    // No replacing: if another file takes the name after the check, the rename fails and write
    // throws.
    partial.publishAs(path, false);
    qCDebug(lcDatabase) << "copied" << databasePath << "to" << path << "before changing its schema";
    return path;
}

} // namespace beforechangecopy
