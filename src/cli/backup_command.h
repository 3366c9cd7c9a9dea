#pragma once

#include "cli/cli_command.h"

// "tillora backup FILE": a consistent copy of the shop's database, also while the till runs.
CliCommand backupCommand();
