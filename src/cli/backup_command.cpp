/*
 * Implements the backup subcommand, which takes one FILE argument and a --force option. It refuses
 * an existing target without --force, requires the shop's database, then opens it read-only,
 * copies it through DatabaseCopy and publishes the copy at the target.
 */
#include "cli/backup_command.h"

#include "cli/command_support.h"
#include "cli/exit_code.h"
#include "data/database/database_copy.h"
#include "data/database/integrity_check.h"

#include <QDir>
#include <QFileInfo>

#include <SQLiteCpp/Database.h>

namespace {

const QString force = QStringLiteral("force");

int backUp(const CommandRun& run)
{
    // A relative FILE is resolved against the current directory, so the messages show the full
    // path.
    const QString target = QFileInfo(run.arguments.first()).absoluteFilePath();
    const bool replace = run.parser.isSet(force);
    // Checked before the database is looked at, so an existing target is refused even when there
    // is no database.
    if (QFileInfo::exists(target) && !replace) {
        run.err << QDir::toNativeSeparators(target)
                << " already exists; add --force to replace it\n";
        return exitcode::failure;
    }
    if (!commandsupport::requireDatabase(run.dataFolder, run.err)) {
        return exitcode::failure;
    }
    const QString source = commandsupport::databasePath(run.dataFolder);
    return commandsupport::runReportingFailure(run.err, QStringLiteral("The backup failed"), [&] {
        // Read-only, waiting up to integritycheck::lockWaitMs for locks, so it can run beside the
        // till.
        SQLite::Database db(source.toStdString(), SQLite::OPEN_READONLY,
                            integritycheck::lockWaitMs);
        // replace is passed along, so an existing FILE is overwritten only with --force.
        DatabaseCopy(db, target).publishAs(target, replace);
        run.err << "Backed up " << QDir::toNativeSeparators(source) << " to "
                << QDir::toNativeSeparators(target) << "\n";
        return exitcode::success;
    });
}

} // namespace

CliCommand backupCommand()
{
    return {QStringLiteral("backup"),
            QStringLiteral("FILE"),
            QStringLiteral("Writes a consistent copy of the shop's database to FILE, also while "
                           "the till is running."),
            {QCommandLineOption(force, QStringLiteral("Replace FILE when it exists."))},
            1,
            backUp};
}
