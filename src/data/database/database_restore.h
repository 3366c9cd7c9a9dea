#pragma once

#include "shared/time/clock.h"

#include <QString>

#include <memory>

// Puts a copy of the shop's database (a backup) in place of the database in a data folder. The
// copy must be one this program opens; the file it replaces is kept beside it.
class DatabaseRestore {
public:
    DatabaseRestore(QString dataFolder, QString databaseFileName,
                    std::shared_ptr<const Clock> clock);

    // Refuses (std::runtime_error with the reason the user reads) while a program holds the data
    // folder, or when the copy is not sound. Returns where the former database is kept, or an
    // empty text when the folder had none.
    QString restoreFrom(const QString& copyPath);

    // Throws std::runtime_error with the reason the user reads when the copy is not a sound
    // database of this program's shop.
    void verify(const QString& copyPath) const;
    // The replacing step of restoreFrom, for a caller that holds the data folder and has verified
    // the copy. Returns where the former database is kept, or an empty text.
    QString replaceWith(const QString& copyPath);

private:
    // Opens a scratch copy as the program would, in a folder of its own.
    void _tryOpening(const QString& copyPath) const;
    // Writes the current database, its log included, beside it under a time-stamped name and
    // leaves it without a log. Returns the copy's path, or empty when there is no database.
    QString _keepCurrent() const;
    QString _databasePath() const;

    QString _dataFolder;
    QString _databaseFileName;
    std::shared_ptr<const Clock> _clock;
};
