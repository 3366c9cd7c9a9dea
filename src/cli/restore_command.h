#pragma once

#include "cli/cli_command.h"

// "tillora restore FILE": puts a backup in place of the shop's database while the till is closed.
CliCommand restoreCommand();
