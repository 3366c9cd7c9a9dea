#pragma once

#include "cli/cli_command.h"

// The CSV subcommands: "export-sales --from YYYY-MM-DD --to YYYY-MM-DD FILE.csv",
// "export-products FILE.csv" and "import-products FILE.csv [--dry-run]". Each opens the data
// folder's database as the program does (creating or upgrading it), reports on standard output
// and fails with its reason on standard error.
namespace datatransfercommands {

CliCommand exportSales();
CliCommand exportProducts();
CliCommand importProducts();

} // namespace datatransfercommands
