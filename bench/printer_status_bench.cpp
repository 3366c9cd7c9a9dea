// What asking a network printer for its status adds to every bill: one round trip to a printer
// that answers (here the virtual printer on loopback), the whole limit for one that never does.

#include "printing/setup/printer_helper.h"
#include "virtual_printer/virtual_printer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QLoggingCategory>

namespace {

void askStatus(benchmark::State& state, bool answers)
{
    int argc = 1;
    char name[] = "printer_status_bench";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("tillora.*=false"));
    VirtualPrinter printer;
    if (!printer.listen()) {
        state.SkipWithError("cannot listen on loopback");
        return;
    }
    if (!answers) {
        printer.setStatusAnswers({});
    }
    PrinterHelper helper(nullptr, nullptr, nullptr);
    const PrinterSetupDevice counter{.name = QStringLiteral("Counter"),
                                     .type = PrinterKind::network,
                                     .address = printer.address().toString(),
                                     .port = printer.port()};
    if (!QCoro::waitFor(helper.connect(counter))) {
        state.SkipWithError("cannot connect to the virtual printer");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(QCoro::waitFor(helper.readiness(counter)));
    }
}

void BM_StatusOfAPrinterThatAnswers(benchmark::State& state) { askStatus(state, true); }
BENCHMARK(BM_StatusOfAPrinterThatAnswers)->Unit(benchmark::kMicrosecond);

void BM_StatusOfASilentPrinter(benchmark::State& state) { askStatus(state, false); }
BENCHMARK(BM_StatusOfASilentPrinter)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
