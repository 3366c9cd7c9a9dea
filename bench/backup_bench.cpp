// "tillora backup FILE" on a busy shop's database: 200 000 orders with 400 000 lines. The copy is
// SQLite's online backup into a temporary file, flushed to the disk, then renamed.

#include "cli/cli_registry.h"
#include "cli/command_line.h"
#include "cli/exit_code.h"
#include "data/database/app_database.h"
#include "earlier_orders.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// Builds the shop's database once, then times only the backup command, which every iteration runs
// again onto the same copy path, so "--force" is passed each time.
void BM_BackupOfABusyShop(benchmark::State& state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("tillora.*=false"));
    QTemporaryDir folder;
    {
        // The inner block destroys this AppDatabase before the command runs, so the 200 000 stored
        // orders are in the file the backup reads.
        AppDatabase shop(QStringLiteral("tillora.db"), folder.path());
        storeEarlierOrders(shop.database(), 200000);
    }
    const QString copy = folder.filePath(QStringLiteral("copy.db"));
    CommandLine commandLine(cliregistry::commands(), cliregistry::programOptions());
    // The command line is parsed once, outside the loop, and the callback answers std::nullopt for
    // every name it is given.
    commandLine.parse({QStringLiteral("tillora"), QStringLiteral("--data-dir"), folder.path(),
                       QStringLiteral("backup"), QStringLiteral("--force"), copy},
                      [](const char*) { return std::nullopt; }, QDir::currentPath());
    // Both streams write into this one string, so a failed run's output becomes the benchmark's
    // error text.
    QString messages;
    QTextStream out(&messages);
    QTextStream err(&messages);
    for (auto _ : state) {
        if (commandLine.runInstead(out, err) != exitcode::success) {
            state.SkipWithError(messages.toStdString().c_str());
            // Stops at the first failure instead of timing further failed runs.
            break;
        }
    }
    // Reports the copy's size in decimal megabytes: 1 500 000 bytes gives 1.5.
    state.counters["MB"] = double(QFileInfo(copy).size()) / 1e6;
}
// Five timed runs per repetition and three repetitions, with only their mean, median and deviation
// reported.
BENCHMARK(BM_BackupOfABusyShop)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
