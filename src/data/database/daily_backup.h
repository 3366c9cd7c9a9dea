#pragma once

#include "shared/time/clock.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The copy of the shop's database made at the first start of each day, in the data folder's
// "backups" folder, named by the date ("tillora-2025-03-07.db"). The newest copies are kept, the
// older ones removed. Reads the database through a connection of its own, so it may run on
// another thread while the program uses the file.
class DailyBackup {
public:
    static constexpr int keptCopies = 14;

    DailyBackup(QString databasePath, std::shared_ptr<const Clock> clock);

    // Writes today's copy unless there is one, then removes all but the newest keptCopies.
    // Returns the path of the copy written, or nothing when today's was already there. Throws
    // std::exception when the copy cannot be written or an old one cannot be removed.
    std::optional<QString> makeToday() const;

    // The folder of the copies.
    QString folder() const;
    // The copies there, oldest first.
    QStringList copies() const;

private:
    void _removeOldCopies() const;

    QString _databasePath;
    std::shared_ptr<const Clock> _clock;
};
