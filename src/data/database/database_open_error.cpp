/*
 * Builds the exception thrown when the database cannot be opened, and turns its kind of problem
 * into advice for the shop owner. The constructor keeps the technical message for what(), with the
 * problem, file version and copy path stored beside it. problemOfSqliteCode maps an SQLite result
 * code onto a problem. explanation() picks the sentence the owner reads from that problem alone.
 */
#include "data/database/database_open_error.h"

#include <sqlite3.h>

DatabaseOpenError::DatabaseOpenError(const QString& message, DatabaseProblem problem,
                                     int fileVersion, QString copyPath)
    : std::runtime_error(message.toStdString())
    , _problem(problem)
    , _fileVersion(fileVersion)
    , _copyPath(std::move(copyPath))
{
}

DatabaseProblem DatabaseOpenError::problemOfSqliteCode(int code)
{
    // Extended codes carry the primary one in their low byte.
    switch (code & 0xff) {
    case SQLITE_FULL:
        return DatabaseProblem::diskFull;
    case SQLITE_IOERR:
        return DatabaseProblem::diskError;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return DatabaseProblem::damaged;
    case SQLITE_CANTOPEN:
        return DatabaseProblem::cannotOpen;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return DatabaseProblem::cannotWrite;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DatabaseProblem::busy;
    // Any code not listed here reads as other, and so does SQLITE_OK.
    default:
        return DatabaseProblem::other;
    }
}

QString DatabaseOpenError::explanation() const
{
    switch (_problem) {
    case DatabaseProblem::diskFull:
        return QStringLiteral("The disk is full. Free some space on it, then start Tillora again.");
    case DatabaseProblem::diskError:
        return QStringLiteral("The disk could not be read or written. Check the disk, then start "
                              "Tillora again.");
    case DatabaseProblem::damaged:
        return QStringLiteral("The database file is damaged. Tillora cannot read it.");
    case DatabaseProblem::newerVersion:
        // Only this case uses the stored file version; every other problem ignores it.
        return QStringLiteral("The database was made by a newer version of Tillora (version %1). "
                              "Open it with that version.")
            .arg(_fileVersion);
    case DatabaseProblem::hiddenData:
        return QStringLiteral("The database file holds data, but Tillora reads it as empty: the "
                              "file tillora.db-wal beside it probably belongs to another "
                              "database. Move that file somewhere else, then start Tillora again.");
    case DatabaseProblem::cannotOpen:
        return QStringLiteral("The database file cannot be opened. Check that its folder exists "
                              "and that you may use it.");
    case DatabaseProblem::cannotWrite:
        return QStringLiteral("Tillora may not write to the database file. Check the file's "
                              "permissions.");
    case DatabaseProblem::busy:
        return QStringLiteral("Another program is using the database file. Close it, then start "
                              "Tillora again.");
    // This case breaks out instead of returning, so the generic sentence below serves both other
    // and any value outside the named enumerators.
    case DatabaseProblem::other:
        break;
    }
    return QStringLiteral("The database could not be opened.");
}
