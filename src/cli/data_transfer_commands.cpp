/*
 * Builds the three CSV commands as CliCommand values. Each run lambda checks its own options and
 * then hands a piece of work to withDatabase. withDatabase creates the data folder if needed,
 * takes the data folder lock only for writing work, opens and initialises the database, runs the
 * work and prints its TransferOutcome. Exports and a dry-run import only read, so they take no
 * lock; a real import writes and takes it.
 */
#include "cli/data_transfer_commands.h"

#include "cli/exit_code.h"
#include "composition/data_folder.h"
#include "composition/database_module.h"
#include "data/database/app_database.h"
#include "data/database/data_folder_lock.h"
#include "features/data_transfer/domain/product_export.h"
#include "features/data_transfer/domain/product_import.h"
#include "features/data_transfer/domain/sales_export.h"
#include "features/data_transfer/domain/transfer_summary.h"

#include <QDate>

#include <optional>

#include <SQLiteCpp/Exception.h>

namespace datatransfercommands {

namespace {

// The run lambdas later query run.parser with these same objects, which the parser matches by name
// against the options it was given through the command lists.
const QCommandLineOption fromOption(QStringLiteral("from"),
                                    QStringLiteral("First business date of the sales."),
                                    QStringLiteral("YYYY-MM-DD"));
const QCommandLineOption toOption(QStringLiteral("to"),
                                  QStringLiteral("Last business date of the sales."),
                                  QStringLiteral("YYYY-MM-DD"));
const QCommandLineOption dryRunOption(QStringLiteral("dry-run"),
                                      QStringLiteral("Report what the import would do, writing nothing."));

// Flushes after the details so the report is out before the command returns its exit code.
void print(QTextStream& stream, const TransferOutcome& outcome)
{
    stream << outcome.summary << '\n';
    for (const QString& detail : outcome.details) {
        stream << detail << '\n';
    }
    stream.flush();
}

// Decides whether withDatabase takes the data folder lock.
enum class Access { reads, writes };

// Opens the database and runs `work` on it; every failure becomes a message and exit code 1.
// Work that writes holds the data folder, so it never changes the database under a running till.
int withDatabase(const CommandRun& run, Access access,
                 const std::function<TransferOutcome(SQLite::Database&, const Clock&)>& work)
{
    try {
        datafolder::ensureExists(run.dataFolder);
        // The lock is declared before the database object, so it is destroyed after the database
        // on both return and throw.
        std::optional<DataFolderLock> lock;
        if (access == Access::writes) {
            lock.emplace(run.dataFolder);
            lock->acquire();
        }
        // The same clock goes to the database and to the work.
        const auto clock = std::make_shared<SystemClock>();
        AppDatabase database(DatabaseModule().databaseFileName(), run.dataFolder, clock);
        // init runs before database() is handed to the work.
        database.init();
        print(run.out, work(database.database(), *clock));
        return exitcode::success;
    } catch (const std::exception& error) {
        // Only the exception's message is printed, with no "what failed" prefix, unlike
        // commandsupport::runReportingFailure.
        run.err << QString::fromUtf8(error.what()) << '\n';
        run.err.flush();
        return exitcode::failure;
    }
}

std::optional<QDate> dateOption(const CommandRun& run, const QCommandLineOption& option)
{
    const QDate date = QDate::fromString(run.parser.value(option), Qt::ISODate);
    // isSet is checked as well as validity, so an absent option and a value that is not an ISO
    // date, such as "yesterday", both give the same message and no date.
    if (!run.parser.isSet(option) || !date.isValid()) {
        run.err << QStringLiteral("--%1 needs a date as YYYY-MM-DD\n").arg(option.names().first());
        run.err.flush();
        return std::nullopt;
    }
    return date;
}

} // namespace

CliCommand exportSales()
{
    // The fields are given in order: name, synopsis, description, options, argument count and
    // action.
    return {QStringLiteral("export-sales"), QStringLiteral("FILE.csv"),
            QStringLiteral("Write the order lines of a range of days to a CSV file."),
            {fromOption, toOption}, 1, [](const CommandRun& run) {
                // Both dates are read before either is checked, so a line that lacks both reports
                // both on err before returning usage code 2.
                const std::optional<QDate> from = dateOption(run, fromOption);
                const std::optional<QDate> to = dateOption(run, toOption);
                if (!from || !to) {
                    return exitcode::usage;
                }
                return withDatabase(run, Access::reads, [&](SQLite::Database& db, const Clock&) {
                    // run.arguments.first() is the CSV path. _usageError has already required
                    // exactly one argument, because argumentCount is 1.
                    return transfersummary::ofSalesExport(
                        SalesExport(db).run(run.arguments.first(), *from, *to, {}));
                });
            }};
}

CliCommand exportProducts()
{
    return {QStringLiteral("export-products"), QStringLiteral("FILE.csv"),
            QStringLiteral("Write the products to a CSV file."), {}, 1, [](const CommandRun& run) {
                return withDatabase(run, Access::reads, [&](SQLite::Database& db, const Clock&) {
                    return transfersummary::ofProductExport(
                        ProductExport(db).run(run.arguments.first(), {}));
                });
            }};
}

CliCommand importProducts()
{
    return {QStringLiteral("import-products"), QStringLiteral("FILE.csv"),
            QStringLiteral("Add and update products from a CSV file with the columns name, price, "
                           "category, stock and barcode."),
            {dryRunOption}, 1, [](const CommandRun& run) {
                // A dry run opens the database as reading work, so it takes no lock. The flag is
                // also passed to the import itself.
                const bool dryRun = run.parser.isSet(dryRunOption);
                return withDatabase(
                    run, dryRun ? Access::reads : Access::writes,
                    [&](SQLite::Database& db, const Clock& clock) {
                        return transfersummary::ofImport(
                            ProductImport(db, clock).run(run.arguments.first(), dryRun, {}));
                    });
            }};
}

} // namespace datatransfercommands
