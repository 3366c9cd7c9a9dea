#pragma once

#include "cli/cli_command.h"

#include <QList>

// Every subcommand and program option the command line knows. Adding one is a function that
// builds it and one line in cli_registry.cpp.
namespace cliregistry {

QList<CliCommand> commands();
QList<ProgramOption> programOptions();

} // namespace cliregistry
