/*
 * Replaces the shop's database in a data folder with a backup copy after checking it, and keeps
 * the former file beside it. restoreFrom takes the folder lock. verify then checks that the copy
 * exists, passes the quick check, has the core tables, and opens through AppDatabase as a scratch
 * copy. replaceWith then writes the copy beside the target, keeps the current database, clears the
 * write-ahead log files and renames the copy into place. The incoming copy is fully written before
 * anything is kept or removed, so a failure while copying leaves the folder untouched.
 */
#include "data/database/database_restore.h"

#include "data/database/app_database.h"
#include "data/database/data_folder_lock.h"
#include "data/database/database_copy.h"
#include "data/database/integrity_check.h"
#include "shared/time/time_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <stdexcept>

namespace {

[[noreturn]] void refuse(const QString& why) { throw std::runtime_error(why.toStdString()); }

// Every version of the shop's database has had these.
const char* const requiredTables[] = {"products", "sale_orders", "sale_items"};

// The files SQLite keeps beside a database in write-ahead logging.
const QString logSuffixes[] = {QStringLiteral("-wal"), QStringLiteral("-shm")};

bool hasTable(SQLite::Database& db, const char* table)
{
    // COLLATE NOCASE lets a table named Products count as products, matching how SQLite resolves
    // table names.
    SQLite::Statement query(
        db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    query.bind(1, table);
    // True when a row came back, that is, when such a table exists.
    return query.executeStep();
}

void copyFile(const QString& from, const QString& to)
{
    QFile source(from);
    // QFile::copy does not overwrite an existing target, so a kept name already in use is refused
    // rather than replaced.
    if (!source.copy(to)) {
        refuse(QStringLiteral("Could not keep %1 as %2: %3").arg(from, to, source.errorString()));
    }
    // Flushed so the kept copy is on disk before the database it duplicates is replaced.
    syncToDisk(to);
}

} // namespace

DatabaseRestore::DatabaseRestore(QString dataFolder, QString databaseFileName,
                                 std::shared_ptr<const Clock> clock)
    : _dataFolder(std::move(dataFolder))
    , _databaseFileName(std::move(databaseFileName))
    , _clock(std::move(clock))
{
}

QString DatabaseRestore::restoreFrom(const QString& copyPath)
{
    // The lock object lives until this function returns, so both verify and replaceWith run while
    // the folder is held, also when one of them throws.
    DataFolderLock lock(_dataFolder);
    lock.acquire();
    verify(copyPath);
    return replaceWith(copyPath);
}

QString DatabaseRestore::replaceWith(const QString& copyPath)
{
    SQLite::Database source(copyPath.toStdString(), SQLite::OPEN_READONLY,
                            integritycheck::lockWaitMs);
    // The incoming copy is written and flushed beside the database before the current file is
    // kept, so a failure here changes nothing in the folder.
    DatabaseCopy incoming(source, _databasePath());
    // Kept after the incoming copy is ready and before the logs are removed, so the kept file
    // still gets its log.
    const QString kept = _keepCurrent();
    // A log left beside the new file would be replayed into it.
    for (const QString& suffix : logSuffixes) {
        QFile log(_databasePath() + suffix);
        if (log.exists() && !log.remove()) {
            refuse(QStringLiteral("Could not remove %1: %2").arg(log.fileName(), log.errorString()));
        }
    }
    // With replace set, the rename puts the copy over the current database in one step.
    incoming.publishAs(_databasePath(), true);
    return kept;
}

void DatabaseRestore::verify(const QString& copyPath) const
{
    // isFile is false both for a missing path and for a folder.
    if (!QFileInfo(copyPath).isFile()) {
        refuse(QStringLiteral("%1: no such file").arg(copyPath));
    }
    if (const auto problem = integritycheck::problemsIn(copyPath)) {
        refuse(QStringLiteral("%1 is not a sound database: %2").arg(copyPath, *problem));
    }
    {
        // A connection of its own, closed at the end of this block before the trial open reads the
        // file again.
        SQLite::Database db(copyPath.toStdString(), SQLite::OPEN_READONLY,
                            integritycheck::lockWaitMs);
        for (const char* table : requiredTables) {
            if (!hasTable(db, table)) {
                refuse(QStringLiteral("%1 is not a Tillora database: it has no table %2")
                           .arg(copyPath, QString::fromLatin1(table)));
            }
        }
    }
    _tryOpening(copyPath);
}

void DatabaseRestore::_tryOpening(const QString& copyPath) const
{
    // In the data folder, not in /tmp: the copy is as large as the shop's database.
    QTemporaryDir scratch(QDir(_dataFolder).filePath(QStringLiteral("restore-check-XXXXXX")));
    if (!scratch.isValid()) {
        refuse(QStringLiteral("Could not make a folder in %1: %2")
                   .arg(_dataFolder, scratch.errorString()));
    }
    const QString trialPath = scratch.filePath(_databaseFileName);
    {
        SQLite::Database source(copyPath.toStdString(), SQLite::OPEN_READONLY,
                                integritycheck::lockWaitMs);
        // Without replace: the scratch folder is new, so the trial name is free.
        DatabaseCopy(source, trialPath).publishAs(trialPath, false);
    }
    try {
        AppDatabase(_databaseFileName, scratch.path(), _clock).init();
    } catch (const DatabaseOpenError& error) {
        refuse(QStringLiteral("%1 cannot be used: %2").arg(copyPath, error.explanation()));
    }
}

QString DatabaseRestore::_keepCurrent() const
{
    if (!QFileInfo::exists(_databasePath())) {
        return {};
    }
    // Byte for byte with its log: the folder is locked, so nothing writes them now, and a
    // damaged database (the reason for many a restore) is kept as it is.
    const QString kept = _databasePath() + QStringLiteral(".before-restore-") +
                         timetext::formatLocal(_clock->now(), "%Y-%m-%dT%H%M%S");
    copyFile(_databasePath(), kept);
    const QString log = _databasePath() + logSuffixes[0];
    // Only the -wal log is kept, and only when it holds bytes. A missing file reads as size 0. The
    // -shm file is never copied.
    if (QFileInfo(log).size() > 0) {
        copyFile(log, kept + logSuffixes[0]);
    }
    // Flushes the folder's entries so that the new names, and not only the bytes, survive a crash.
    syncToDisk(_dataFolder);
    return kept;
}

QString DatabaseRestore::_databasePath() const
{
    return QDir(_dataFolder).filePath(_databaseFileName);
}
