/*
 * Implements the check subcommand, which takes no arguments: it requires the shop's database,
 * collects the problems databasecheck finds, writes each to the output stream and a summary to the
 * error stream.
 */
#include "cli/check_command.h"

#include "cli/command_support.h"
#include "cli/exit_code.h"
#include "data/database/database_check.h"

namespace {

int check(const CommandRun& run)
{
    if (!commandsupport::requireDatabase(run.dataFolder, run.err)) {
        return exitcode::failure;
    }
    return commandsupport::runReportingFailure(run.err, QStringLiteral("The check failed"), [&] {
        const QStringList problems =
            databasecheck::problemsIn(commandsupport::databasePath(run.dataFolder));
        for (const QString& problem : problems) {
            run.out << problem << "\n";
        }
        // Success only when the list is empty; any problem makes the command fail.
        if (problems.isEmpty()) {
            run.err << "The database is sound and its summaries match the sales.\n";
            return exitcode::success;
        }
        // One problem prints "1 problem found", three print "3 problems found".
        run.err << problems.size() << (problems.size() == 1 ? " problem" : " problems")
                << " found\n";
        return exitcode::failure;
    });
}

} // namespace

CliCommand checkCommand()
{
    return {QStringLiteral("check"),
            {},
            QStringLiteral("Checks the shop's database for damage, broken references and daily "
                           "summaries that differ from the sums over the orders; lists what "
                           "differs. Reads only."),
            {},
            0,
            check};
}
