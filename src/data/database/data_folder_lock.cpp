#include "data/database/data_folder_lock.h"

#include <QDir>

#include <stdexcept>

DataFolderLock::DataFolderLock(const QString& folder)
    : _lock(QDir(folder).filePath(fileName()))
{
    // The till runs for days: a lock is stale only when its program is gone, never by its age.
    _lock.setStaleLockTime(0);
}

void DataFolderLock::acquire()
{
    if (_lock.tryLock(0)) {
        return;
    }
    if (_lock.error() == QLockFile::LockFailedError) {
        throw std::runtime_error("Tillora is already running on this data folder");
    }
    throw std::runtime_error(
        QStringLiteral("Could not lock the data folder: %1 cannot be written")
            .arg(QDir::toNativeSeparators(_lock.fileName()))
            .toStdString());
}
