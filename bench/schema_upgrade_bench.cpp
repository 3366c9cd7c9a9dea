// Opening a version-3 file of a busy shop: 100 000 orders with 300 000 lines, 500 products in 20
// categories. The open copies the file aside, rebuilds the four core tables and both summaries.

#include "data/database/app_database.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

// The same name is used to create the version-3 file and to open the copy, so AppDatabase opens
// the copied file.
constexpr auto fileName = "tillora.db";

// The tables as version 3 of the program kept them, filled in one transaction.
constexpr auto versionThreeShop = R"(
    CREATE TABLE categories (id TEXT PRIMARY KEY, name TEXT, created_at TEXT, updated_at TEXT);
    CREATE TABLE products (id TEXT PRIMARY KEY, name TEXT, price REAL, category_id TEXT,
                           barcode TEXT, stock INTEGER, is_active INTEGER, created_at TEXT,
                           updated_at TEXT);
    CREATE TABLE sale_orders (id TEXT PRIMARY KEY, order_number INTEGER, total_amount REAL,
                              total_items INTEGER, business_date TEXT, created_at TEXT,
                              updated_at TEXT);
    CREATE TABLE sale_items (id TEXT PRIMARY KEY, order_id TEXT, product_id TEXT,
                             product_name TEXT, qty INTEGER, unit_price REAL, line_total REAL,
                             created_at TEXT);
    BEGIN;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
    INSERT INTO categories SELECT 'c' || i, 'Category ' || i, '2024-01-01T08:00:00.000',
                                  '2024-01-01T08:00:00.000' FROM n;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
    INSERT INTO products SELECT 'p' || i, 'Product ' || i, 5 + i % 95, 'c' || (1 + i % 20),
                                '890' || (1000000 + i), 100, 1, '2024-01-01T08:00:00.000',
                                '2024-01-01T08:00:00.000' FROM n;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
    INSERT INTO sale_orders
    SELECT 'o' || i, i, 0, 0, date('2024-01-01', '+' || (i / 274) || ' days'),
           date('2024-01-01', '+' || (i / 274) || ' days') || 'T' ||
               printf('%02d:%02d:00.000', 9 + i % 12, i % 60),
           date('2024-01-01', '+' || (i / 274) || ' days') || 'T20:00:00.000'
    FROM n;
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299999)
    INSERT INTO sale_items
    SELECT 'o' || (1 + i / 3) || '_' || (i % 3), 'o' || (1 + i / 3), 'p' || (1 + i % 500),
           'Product ' || (1 + i % 500), 1 + i % 4, 5 + (1 + i % 500) % 95,
           (1 + i % 4) * (5 + (1 + i % 500) % 95), NULL
    FROM n;
    UPDATE sale_orders SET total_amount = totals.amount, total_items = totals.items
    FROM (SELECT order_id, sum(line_total) AS amount, sum(qty) AS items
          FROM sale_items GROUP BY order_id) AS totals
    WHERE totals.order_id = sale_orders.id;
    COMMIT;
    PRAGMA user_version = 3;
)";

// Writes the version-3 file once, into its own temporary folder, and deletes it when the object
// goes away.
class VersionThreeFile {
public:
    VersionThreeFile()
    {
        // Without a valid folder there is nowhere to write the file, so construction fails
        // instead.
        if (!_folder.isValid()) {
            throw std::runtime_error("Could not create a temporary folder");
        }
        // The temporary Database closes at the end of this statement, so the file is complete
        // before any copy is made.
        SQLite::Database(path().toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
            .exec(versionThreeShop);
    }
    QString path() const { return QDir(_folder.path()).filePath(fileName); }

private:
    QTemporaryDir _folder;
};

void BM_UpgradeVersionThreeFile(benchmark::State& state)
{
    // Only the tillora.db debug category is silenced.
    QLoggingCategory::setFilterRules(QStringLiteral("tillora.db.debug=false"));
    // Built once before the loop. Generating 100 000 orders is not part of the timed open.
    const VersionThreeFile original;
    for (auto _ : state) {
        // Copying the file is not timed. Only opening and closing the copy are.
        state.PauseTiming();
        // Every iteration gets a fresh folder and a fresh copy, so every open starts from version
        // 3.
        auto folder = std::make_unique<QTemporaryDir>();
        const QString path = QDir(folder->path()).filePath(fileName);
        if (!QFile::copy(original.path(), path)) {
            state.SkipWithError("could not copy the version 3 file");
            // Without a copy there is nothing to upgrade, so the run stops.
            break;
        }
        state.ResumeTiming();

        {
            // The scope makes the destructor run while timing is on.
            AppDatabase database(fileName, folder->path());
            database.init();
            // Closing moves the upgraded pages from the log into the file: part of the cost.
        }

        state.PauseTiming();
        // The check runs with timing paused. Each of the 100 000 orders has 3 lines, so 300 000
        // must remain after the upgrade.
        if (SQLite::Database(path.toStdString())
                .execAndGet("SELECT count(*) FROM sale_items")
                .getInt() != 300000) {
            state.SkipWithError("the upgrade lost order lines");
        }
        // Deletes the copy and its folder while timing is still paused.
        folder.reset();
        state.ResumeTiming();
    }
}
// A fixed 3 iterations, because each one performs a full upgrade of the file.
BENCHMARK(BM_UpgradeVersionThreeFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// BENCHMARK_MAIN supplies main for this executable.
BENCHMARK_MAIN();
