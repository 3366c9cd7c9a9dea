#pragma once

#include "cli/cli_command.h"

// "--install-autostart": writes the user's autostart entry, which starts Tillora full-screen at
// login (on the same data folder when --data-dir is given).
ProgramOption installAutostartOption();
// "--remove-autostart": removes that entry.
ProgramOption removeAutostartOption();
