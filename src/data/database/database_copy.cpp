#include "data/database/database_copy.h"

#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace

void syncToDisk(const QString& path)
{
#ifdef Q_OS_UNIX
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (descriptor < 0 || ::fsync(descriptor) != 0) {
        const int error = errno;
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        fail(QStringLiteral("%1: cannot flush it to the disk (%2)").arg(path, systemError(error)));
    }
    ::close(descriptor);
#else
    Q_UNUSED(path);
#endif
}

DatabaseCopy::DatabaseCopy(SQLite::Database& source, const QString& targetPath)
    : _partial(targetPath + QStringLiteral(".copy-XXXXXX.partial"))
{
    if (!_partial.open()) {
        fail(QStringLiteral("%1: %2").arg(_partial.fileTemplate(), _partial.errorString()));
    }
    _partial.close();
    {
        SQLite::Database copy(_partial.fileName().toStdString(), SQLite::OPEN_READWRITE);
        // All pages in one step: the source is read in one read transaction, so a sale written
        // meanwhile is either wholly in the copy or not at all.
        if (SQLite::Backup(copy, source).executeStep() != SQLITE_DONE) {
            fail(QStringLiteral("the database was busy"));
        }
    }
    syncToDisk(_partial.fileName());
}

void DatabaseCopy::publishAs(const QString& path, bool replace)
{
    if (replace) {
        // rename() replaces the target in one step, where QFile::rename refuses an existing one.
        if (std::rename(QFile::encodeName(_partial.fileName()).constData(),
                        QFile::encodeName(path).constData()) != 0) {
            fail(QStringLiteral("%1: %2").arg(path, systemError(errno)));
        }
    } else if (!_partial.rename(path)) {
        fail(QStringLiteral("%1: %2").arg(path, _partial.errorString()));
    }
    _partial.setAutoRemove(false);
    syncToDisk(QFileInfo(path).absolutePath());
}
