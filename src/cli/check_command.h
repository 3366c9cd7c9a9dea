#pragma once

#include "cli/cli_command.h"

// "tillora check": damage, broken references and daily summaries that differ from the sales.
CliCommand checkCommand();
