/*
 * Collects the subcommands and program options the command line is built from. CommandLine
 * receives both lists as they are, so the order here is the order in which the help lists the
 * commands and in which the parser registers the options.
 */
#include "cli/cli_registry.h"

#include "cli/autostart_options.h"
#include "cli/backup_command.h"
#include "cli/check_command.h"
#include "cli/data_transfer_commands.h"
#include "cli/restore_command.h"
#include "cli/window_options.h"

namespace cliregistry {

QList<CliCommand> commands()
{
    return {
        backupCommand(),
        restoreCommand(),
        checkCommand(),
        datatransfercommands::exportSales(),
        datatransfercommands::exportProducts(),
        datatransfercommands::importProducts(),
    };
}

QList<ProgramOption> programOptions()
{
    return {
        windowoptions::fullScreenOption(),
        windowoptions::kioskOption(),
        installAutostartOption(),
        removeAutostartOption(),
    };
}

} // namespace cliregistry
