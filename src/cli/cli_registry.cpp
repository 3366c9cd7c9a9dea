#include "cli/cli_registry.h"

namespace cliregistry {

QList<CliCommand> commands()
{
    return {
    };
}

QList<ProgramOption> programOptions()
{
    return {
    };
}

} // namespace cliregistry
