/*
 * Helpers for the commands that work on the shop's database. They locate the database file inside
 * a data folder, refuse when that file is absent, and turn a thrown std::exception into a message
 * on err plus the failure exit code.
 */
#include "cli/command_support.h"

#include "cli/exit_code.h"
#include "composition/database_module.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace commandsupport {

QString databasePath(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(DatabaseModule().databaseFileName());
}

bool requireDatabase(const QString& dataFolder, QTextStream& err)
{
    if (QFileInfo::exists(databasePath(dataFolder))) {
        return true;
    }
    err << "There is no database in " << QDir::toNativeSeparators(dataFolder) << "\n";
    return false;
}

int runReportingFailure(QTextStream& err, const QString& whatFailed,
                        const std::function<int()>& work)
{
    try {
        // Only std::exception is caught here; any other thrown type passes through to the caller.
        return work();
    } catch (const std::exception& error) {
        err << whatFailed << ": " << QString::fromUtf8(error.what()) << "\n";
        return exitcode::failure;
    }
}

} // namespace commandsupport
