// The CSV import and export at the sizes a shop reaches: a catalogue of 10 000 products imported
// into an empty shop, and a year of sales, 1 000 000 order lines, exported.

#include "busy_shop.h"
#include "data/database/app_database.h"
#include "features/data_transfer/domain/product_import.h"
#include "features/data_transfer/domain/sales_export.h"
#include "shared/format/csv_writer.h"
#include "shared/time/clock.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>

namespace {

// Writes a header and `products` rows. Each name holds a quote and a comma, so the writer must
// quote the field. For i = 42 the row has price "43.5", "Category 2", stock 42 and barcode
// "0000000000042", zero-padded to 13 digits. Throws if the file cannot be opened.
void writeCatalogue(const QString& path, int products)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("cannot write the catalogue");
    }
    CsvWriter writer(file);
    // The byte order mark goes before the header, so the import reads a file that begins with one.
    writer.writeByteOrderMark();
    writer.writeRecord({QStringLiteral("name"), QStringLiteral("price"), QStringLiteral("category"),
                        QStringLiteral("stock"), QStringLiteral("barcode")});
    for (int i = 0; i < products; ++i) {
        writer.writeRecord({QStringLiteral("Product \"%1\", large").arg(i),
                            QString::number(1 + i % 900) + QStringLiteral(".5"),
                            QStringLiteral("Category %1").arg(i % 40), QString::number(i % 50),
                            QStringLiteral("%1").arg(i, 13, 10, QLatin1Char('0'))});
    }
}

// Writes the catalogue once. Each iteration then imports it into a new database, so every import
// meets an empty shop. Creating and initialising that database happens while timing is paused.
void BM_ImportTenThousandProducts(benchmark::State& state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("tillora.*=false"));
    QTemporaryDir folder;
    const QString catalogue = folder.filePath(QStringLiteral("catalogue.csv"));
    writeCatalogue(catalogue, 10000);
    const SystemClock clock;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The run counter gives each iteration its own file: the third run opens tillora2.db.
        AppDatabase database(QStringLiteral("tillora%1.db").arg(run++), folder.path());
        database.init();
        state.ResumeTiming();
        const ImportReport report = ProductImport(database.database(), clock).run(catalogue, false, {});
        // Any count other than 10 000 marks the benchmark as failed, whether rows were skipped or
        // duplicated.
        if (report.added != 10000) {
            state.SkipWithError("not every product was imported");
        }
    }
}
BENCHMARK(BM_ImportTenThousandProducts)->Unit(benchmark::kMillisecond)->Iterations(3);

// Fills the database once with busyShop's script. Each iteration exports the whole of 2024 to the
// same path.
void BM_ExportAYearOfSales(benchmark::State& state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("tillora.*=false"));
    QTemporaryDir folder;
    AppDatabase database(QStringLiteral("tillora.db"), folder.path());
    database.database().exec(busyShop);
    const QString path = folder.filePath(QStringLiteral("sales.csv"));
    for (auto _ : state) {
        const qint64 lines = SalesExport(database.database())
                                 .run(path, QDate(2024, 1, 1), QDate(2024, 12, 31), {});
        // 200 000 orders of 5 lines each make 1 000 000 exported lines.
        if (lines != 1000000) {
            state.SkipWithError("not every line was exported");
        }
    }
}
BENCHMARK(BM_ExportAYearOfSales)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
