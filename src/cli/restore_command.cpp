/*
 * Implements the restore command. The backup path is made absolute, the data folder is created if
 * missing, and DatabaseRestore puts the copy in place of the database file. restoreFrom returns
 * the path of the replaced database, which is reported when it is not empty. Messages go to err,
 * and any thrown error ends the command with exit code 1.
 */
#include "cli/restore_command.h"

#include "cli/command_support.h"
#include "cli/exit_code.h"
#include "composition/data_folder.h"
#include "composition/database_module.h"
#include "data/database/database_restore.h"

#include <QDir>
#include <QFileInfo>

namespace {

int restore(const CommandRun& run)
{
    // Resolved against the process's current directory before any work, so the messages name the
    // full path.
    const QString copy = QFileInfo(run.arguments.first()).absoluteFilePath();
    // Any std::exception thrown inside becomes "Nothing was restored: <why>" and exit code 1.
    return commandsupport::runReportingFailure(run.err, QStringLiteral("Nothing was restored"), [&] {
        // A new till has no data folder yet.
        datafolder::ensureExists(run.dataFolder);
        const QString kept = DatabaseRestore(run.dataFolder, DatabaseModule().databaseFileName(),
                                             std::make_shared<SystemClock>())
                                 .restoreFrom(copy);
        run.err << "Restored the shop's database from " << QDir::toNativeSeparators(copy) << "\n";
        if (!kept.isEmpty()) {
            run.err << "The database it replaced is kept as " << QDir::toNativeSeparators(kept)
                    << "\n";
        }
        return exitcode::success;
    });
}

} // namespace

CliCommand restoreCommand()
{
    return {QStringLiteral("restore"),
            QStringLiteral("FILE"),
            QStringLiteral("Puts the backup FILE in place of the shop's database, after checking "
                           "it. The till must be closed; the database it replaces is kept."),
            {},
            1,
            restore};
}
