#include "cli/cli_registry.h"

#include "cli/backup_command.h"
#include "cli/check_command.h"
#include "cli/restore_command.h"

namespace cliregistry {

QList<CliCommand> commands()
{
    return {
        backupCommand(),
        restoreCommand(),
        checkCommand(),
    };
}

QList<ProgramOption> programOptions()
{
    return {
    };
}

} // namespace cliregistry
