#pragma once

#include "shared/time/clock.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// A backup the shop owner chose in the running program, to replace the shop's database at the
// next start: the running program holds the database open, so the backup waits in the data folder
// as "<database>.pending-restore" until a start applies it before it opens the database.
class PendingRestore {
public:
    PendingRestore(QString dataFolder, QString databaseFileName,
                   std::shared_ptr<const Clock> clock);

    // Where a staged backup waits.
    QString path() const;

    // Copies the backup under the waiting name: into a temporary file beside it, flushed, then
    // renamed, so a crash never leaves half a backup there. stillWanted is asked before the rename;
    // when it says no, nothing is staged and the call returns false. Throws std::runtime_error
    // with the reason; nothing is staged then.
    bool stage(const QString& backupPath, const std::function<bool()>& stillWanted);

    // For the start, which holds the data folder and has not opened the database yet: checks a
    // staged backup as `tillora restore` does and puts it in place with the same step (the
    // former database kept as "<database>.before-restore-<date>T<time>"). A backup that fails the
    // checks or the step leaves the database as it was and is moved aside, so it is tried once.
    // Returns what the shop owner reads about it, or nothing when no backup was waiting.
    std::optional<QString> applyIfStaged();

private:
    QString _apply();
    // Keeps a refused backup out of the next start's way; returns where it went.
    QString _moveAside();
    void _removeReadersFiles() const;

    QString _dataFolder;
    QString _databaseFileName;
    std::shared_ptr<const Clock> _clock;
};
