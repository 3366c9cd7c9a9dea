/*
 * Stages a chosen backup in the data folder for the next start, and applies it there. stage copies
 * the backup beside the waiting name and renames it into place only if the caller still wants it.
 * applyIfStaged runs at start before the database opens: it verifies and restores the staged file
 * through DatabaseRestore, then removes it. On any failure it moves the staged file aside instead.
 * Either way, the -wal and -shm files that readers left beside the waiting name are removed
 * afterwards.
 */
#include "data/database/pending_restore.h"

#include "data/database/database_copy.h"
#include "data/database/database_logging.h"
#include "data/database/database_restore.h"
#include "data/database/integrity_check.h"
#include "shared/time/time_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Database.h>

#include <stdexcept>

PendingRestore::PendingRestore(QString dataFolder, QString databaseFileName,
                               std::shared_ptr<const Clock> clock)
    : _dataFolder(std::move(dataFolder))
    , _databaseFileName(std::move(databaseFileName))
    , _clock(std::move(clock))
{
}

QString PendingRestore::path() const
{
    return QDir(_dataFolder).filePath(_databaseFileName + QStringLiteral(".pending-restore"));
}

bool PendingRestore::stage(const QString& backupPath, const std::function<bool()>& stillWanted)
{
    SQLite::Database backup(backupPath.toStdString(), SQLite::OPEN_READONLY,
                            integritycheck::lockWaitMs);
    DatabaseCopy copy(backup, path());
    // Asked only after the slow copy. On no, the copy's destructor removes its temporary file and
    // the waiting name is left as it was.
    if (!stillWanted()) {
        return false;
    }
    // Cleared before the rename, so a log left beside the waiting name is never read as part of
    // the new copy.
    _removeReadersFiles();
    copy.publishAs(path(), true);
    return true;
}

std::optional<QString> PendingRestore::applyIfStaged()
{
    // With no staged file there is nothing to do and no notice to show.
    if (!QFileInfo::exists(path())) {
        return std::nullopt;
    }
    std::optional<QString> notice;
    try {
        notice = _apply();
    } catch (const std::exception& error) {
        const QString reason = QString::fromUtf8(error.what());
        qCWarning(lcDatabase).noquote() << "the backup chosen for restoring was refused:" << reason;
        notice = QStringLiteral("The backup chosen for restoring was not restored: %1\n\nThe "
                                "shop's data is as it was. The backup is kept as %2.")
                     .arg(reason, QDir::toNativeSeparators(_moveAside()));
    }
    // Runs after success and after refusal, since the checks open the staged file read-only in
    // both cases.
    _removeReadersFiles();
    return notice;
}

QString PendingRestore::_apply()
{
    DatabaseRestore restore(_dataFolder, _databaseFileName, _clock);
    restore.verify(path());
    // replaceWith copies the staged file, so the file stays at path() until it is removed below.
    const QString kept = restore.replaceWith(path());
    qCInfo(lcDatabase).noquote() << "restored the shop's database from the chosen backup";
    QString notice = QStringLiteral("The shop's data was restored from the chosen backup.");
    if (!kept.isEmpty()) {
        notice += QStringLiteral(" The data it replaced is kept as %1.")
                      .arg(QDir::toNativeSeparators(kept));
    }
    QFile staged(path());
    if (!staged.remove()) {
        // Left there, it would replace the shop's data again at the next start.
        qCWarning(lcDatabase).noquote()
            << "could not remove" << staged.fileName() << ":" << staged.errorString();
        notice += QStringLiteral(" Remove %1 before Tillora starts again, or it is restored once "
                                 "more.")
                      .arg(QDir::toNativeSeparators(staged.fileName()));
    }
    return notice;
}

void PendingRestore::_removeReadersFiles() const
{
    // The checks read the backup without writing, and such a reader leaves SQLite's log and
    // shared-memory files behind.
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile::remove(path() + suffix);
    }
}

QString PendingRestore::_moveAside()
{
    // The time stamp gives each refused backup its own name beside the waiting one.
    const QString aside = path() + QStringLiteral(".refused-") +
                          timetext::formatLocal(_clock->now(), "%Y-%m-%dT%H%M%S");
    QFile staged(path());
    // When the rename fails, the backup stays at the waiting name and the notice names it there,
    // so the next start tries it again.
    if (!staged.rename(aside)) {
        qCWarning(lcDatabase).noquote()
            << "could not move" << staged.fileName() << "aside:" << staged.errorString();
        return staged.fileName();
    }
    return aside;
}
