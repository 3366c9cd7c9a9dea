#include "cli/cli_registry.h"

#include "cli/data_transfer_commands.h"

namespace cliregistry {

QList<CliCommand> commands()
{
    return {
        datatransfercommands::exportSales(),
        datatransfercommands::exportProducts(),
        datatransfercommands::importProducts(),
    };
}

QList<ProgramOption> programOptions()
{
    return {
    };
}

} // namespace cliregistry
