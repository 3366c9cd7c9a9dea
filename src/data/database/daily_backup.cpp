/*
 * Makes at most one backup per business date. The clock's business date names the file, and an
 * existing file ends makeToday early. Otherwise a read-only connection of its own copies the
 * database into the backups folder, and then dated copies beyond keptCopies are deleted.
 */
#include "data/database/daily_backup.h"

#include "data/database/database_copy.h"
#include "data/database/database_logging.h"
#include "data/database/integrity_check.h"
#include "shared/time/time_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Database.h>

#include <stdexcept>

namespace {

// A date's copy; the pattern matches no other file, so nothing else in the folder is removed.
const QString prefix = QStringLiteral("tillora-");
const QString suffix = QStringLiteral(".db");
// Only names like tillora-2025-03-07.db match: four, two and two digits between the prefix and
// .db.
const QString pattern = prefix + QStringLiteral("[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]") + suffix;

} // namespace

DailyBackup::DailyBackup(QString databasePath, std::shared_ptr<const Clock> clock)
    : _databasePath(std::move(databasePath))
    , _clock(std::move(clock))
{
}

std::optional<QString> DailyBackup::makeToday() const
{
    const QString path =
        QDir(folder()).filePath(prefix + timetext::businessDate(_clock->now()) + suffix);
    // Returning here means old copies are pruned only on a day a copy is written.
    if (QFileInfo::exists(path)) {
        return std::nullopt;
    }
    if (!QDir().mkpath(folder())) {
        throw std::runtime_error(
            QStringLiteral("cannot make the folder %1").arg(folder()).toStdString());
    }
    {
        SQLite::Database source(_databasePath.toStdString(), SQLite::OPEN_READONLY,
                                integritycheck::lockWaitMs);
        // The partial file is made beside the target and renamed onto it. The block closes the
        // source connection before pruning.
        DatabaseCopy(source, path).publishAs(path, false);
    }
    qCDebug(lcDatabase) << "the day's backup is" << path;
    _removeOldCopies();
    return path;
}

QString DailyBackup::folder() const
{
    return QFileInfo(_databasePath).dir().filePath(QStringLiteral("backups"));
}

QStringList DailyBackup::copies() const
{
    QStringList paths;
    // The date in the name sorts them by age.
    for (const QFileInfo& copy :
         QDir(folder()).entryInfoList({pattern}, QDir::Files, QDir::Name)) {
        paths << copy.filePath();
    }
    return paths;
}

void DailyBackup::_removeOldCopies() const
{
    const QStringList all = copies();
    // Example: with 16 copies and keptCopies 14, indexes 0 and 1, the two oldest, are removed.
    // With 14 or fewer, the bound is zero or negative and nothing is removed. The first failure
    // throws and leaves the rest.
    for (qsizetype index = 0; index < all.size() - keptCopies; ++index) {
        QFile old(all[index]);
        if (!old.remove()) {
            throw std::runtime_error(QStringLiteral("cannot remove the old backup %1: %2")
                                         .arg(old.fileName(), old.errorString())
                                         .toStdString());
        }
    }
}
