#include "data/database/before_change_copy.h"

#include "data/database/database_logging.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace beforechangecopy {

namespace {

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

// Waits until the file's bytes (or a folder's entries) are on the disk, not only in its cache.
void syncToDisk(const QString& path)
{
#ifdef Q_OS_UNIX
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (descriptor < 0 || ::fsync(descriptor) != 0) {
        const int error = errno;
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        fail(QStringLiteral("%1: cannot flush it to the disk (%2)")
                 .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
    ::close(descriptor);
#else
    Q_UNUSED(path);
#endif
}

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
    return QFileInfo(first).size() == QFileInfo(second).size() && sha256(first) == sha256(second);
}

// The most recently written copy of the database, or nothing.
std::optional<QString> newestCopy(const QString& databasePath)
{
    const QFileInfo database(databasePath);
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
    QTemporaryFile partial(databasePath + QStringLiteral(".copy-XXXXXX.partial"));
    if (!partial.open()) {
        fail(QStringLiteral("%1: %2").arg(partial.fileTemplate(), partial.errorString()));
    }
    partial.close();
    {
        SQLite::Database copy(partial.fileName().toStdString(), SQLite::OPEN_READWRITE);
        if (SQLite::Backup(copy, db).executeStep() != SQLITE_DONE) {
            fail(QStringLiteral("the database was busy"));
        }
    }
    syncToDisk(partial.fileName());

    if (const auto newest = newestCopy(databasePath);
        newest && sameBytes(partial.fileName(), *newest)) {
        qCDebug(lcDatabase) << "the copy" << *newest << "already holds" << databasePath
                            << "as it is now";
        return *newest;
    }
    const QString path = firstFreeName(stem);
    if (!partial.rename(path)) {
        fail(QStringLiteral("%1: %2").arg(path, partial.errorString()));
    }
    partial.setAutoRemove(false);
    syncToDisk(QFileInfo(path).absolutePath());
    qCDebug(lcDatabase) << "copied" << databasePath << "to" << path << "before changing its schema";
    return path;
}

} // namespace beforechangecopy
