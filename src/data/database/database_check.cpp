/*
 * Checks a database file without writing it. problemsIn runs SQLite's integrity check and stops if
 * that finds anything. Otherwise it adds foreign key violations and summary differences. For the
 * summaries, the file is copied into memory and the stored rows are set aside in temp tables. The
 * summaries are then rebuilt from the orders there, and a full join reports missing, surplus and
 * differing rows.
 */
#include "data/database/database_check.h"

#include "data/database/app_database.h"
#include "data/database/integrity_check.h"
#include "data/database/schema_upgrade.h"
#include "data/database/sql_values.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace databasecheck {

namespace {

// A summary table: the columns that key a row, and the figures it keeps.
struct Summary {
    std::string table;
    std::vector<std::string> keys;
    // Counts are compared exactly as integers, and amounts within amountTolerance. The keys pair
    // stored rows with rebuilt ones.
    std::vector<std::string> counts;
    std::vector<std::string> amounts;
};

const std::vector<Summary>& summaries()
{
    static const std::vector<Summary> tables{
        {"daily_sales_summary",
         {"business_date"},
         {"order_count", "total_items"},
         {"total_revenue", "total_subtotal", "total_tax"}},
        {"product_sales_daily_summary",
         {"business_date", "product_key", "product_name_snapshot"},
         {"qty_sold"},
         {"total_sales"}},
    };
    return tables;
}

// Sums are kept to the cent; anything closer is the same amount.
constexpr double amountTolerance = 0.005;

std::string joined(const std::vector<std::string>& names, const std::string& prefix)
{
    // Example: {"a", "b"} with prefix "stored." gives "stored.a, stored.b". An empty prefix gives
    // the bare list that USING needs.
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + prefix + name;
    }
    return text;
}

QStringList integrityProblems(SQLite::Database& db)
{
    QStringList found;
    try {
        // The argument caps the report at 20 messages. A sound file yields the single row ok,
        // which is skipped.
        SQLite::Statement check(db, "PRAGMA integrity_check(20)");
        while (check.executeStep()) {
            const QString row = sql::text(check.getColumn(0));
            if (row != QLatin1String("ok")) {
                found << QStringLiteral("integrity: %1").arg(row);
            }
        }
    } catch (const SQLite::Exception& error) {
        // Damage bad enough to stop the check itself ("database disk image is malformed").
        found << QStringLiteral("integrity: %1").arg(QString::fromUtf8(error.what()));
    }
    return found;
}

QStringList brokenReferences(SQLite::Database& db)
{
    QStringList found;
    // Each row names the table, the rowid of the referring row and the table it refers to.
    SQLite::Statement check(db, "PRAGMA foreign_key_check");
    while (check.executeStep()) {
        found << QStringLiteral("%1 row %2 refers to a %3 row that does not exist")
                     .arg(sql::text(check.getColumn(0)), sql::text(check.getColumn(1)),
                          sql::text(check.getColumn(2)));
    }
    return found;
}

// Compares the summary as stored (temp.stored_<table>) with the one rebuilt (main.<table>).
QStringList summaryDifferences(SQLite::Database& db, const Summary& summary)
{
    std::vector<std::string> figures = summary.counts;
    figures.insert(figures.end(), summary.amounts.begin(), summary.amounts.end());
    std::string keys;
    for (const std::string& key : summary.keys) {
        // FULL JOIN leaves the missing side NULL, so COALESCE takes each key from whichever side
        // has the row.
        keys += (keys.empty() ? "" : ", ") + ("COALESCE(stored." + key + ", rebuilt." + key + ")");
    }
    // Columns come in this order: the keys, a flag for no stored row, a flag for no rebuilt row,
    // the stored figures, then the rebuilt ones. For daily_sales_summary that is the key in 0,
    // flags in 1 and 2, stored figures in 3 to 7 and rebuilt figures in 8 to 12.
    const std::string query = "SELECT " + keys + ", stored.rowid IS NULL, rebuilt.rowid IS NULL, " +
                              joined(figures, "stored.") + ", " + joined(figures, "rebuilt.") +
                              " FROM temp.stored_" + summary.table + " AS stored FULL JOIN main." +
                              summary.table + " AS rebuilt USING (" + joined(summary.keys, "") +
                              ") ORDER BY 1, 2, 3";
    SQLite::Statement rows(db, query);
    const int keyCount = static_cast<int>(summary.keys.size());
    const int figureCount = static_cast<int>(figures.size());
    QStringList found;
    while (rows.executeStep()) {
        QStringList keyTexts;
        for (int index = 0; index < keyCount; ++index) {
            keyTexts << sql::text(rows.getColumn(index));
        }
        const QString where = QStringLiteral("%1 (%2)").arg(QString::fromStdString(summary.table),
                                                          keyTexts.join(QStringLiteral(", ")));
        // A row missing on one side is reported once, and its figures, NULL on that side, are
        // skipped.
        if (rows.getColumn(keyCount).getInt() == 1) {
            found << QStringLiteral("%1: no row, but the orders have sales there").arg(where);
            continue;
        }
        if (rows.getColumn(keyCount + 1).getInt() == 1) {
            found << QStringLiteral("%1: a row, but the orders have no sales there").arg(where);
            continue;
        }
        for (int index = 0; index < figureCount; ++index) {
            const auto& stored = rows.getColumn(keyCount + 2 + index);
            const auto& rebuilt = rows.getColumn(keyCount + 2 + figureCount + index);
            // Figures are the counts followed by the amounts. For daily_sales_summary, indexes 0
            // and 1 are counts and 2 to 4 are amounts.
            const bool isAmount = index >= static_cast<int>(summary.counts.size());
            const bool differs =
                isAmount ? std::abs(stored.getDouble() - rebuilt.getDouble()) > amountTolerance
                         : stored.getInt64() != rebuilt.getInt64();
            if (differs) {
                const auto shown = [isAmount](const SQLite::Column& value) {
                    return isAmount ? QString::number(value.getDouble(), 'f', 2)
                                    : QString::number(value.getInt64());
                };
                found << QStringLiteral("%1: %2 is %3, the orders add up to %4")
                             .arg(where, QString::fromStdString(figures[index]), shown(stored),
                                  shown(rebuilt));
            }
        }
    }
    return found;
}

// Rebuilds both summaries in a copy held in memory, exactly as a repair would, and compares.
QStringList summaryProblems(SQLite::Database& db)
{
    SQLite::Database copy(":memory:", SQLite::OPEN_READWRITE);
    // One step copies every page. Any result other than SQLITE_DONE means an incomplete copy, so
    // the check stops.
    if (SQLite::Backup(copy, db).executeStep() != SQLITE_DONE) {
        throw std::runtime_error("the database was busy");
    }
    for (const Summary& summary : summaries()) {
        // Taken before the rebuild replaces main.<table>, so that old rows can be compared with
        // new ones.
        copy.exec("CREATE TEMP TABLE stored_" + summary.table + " AS SELECT * FROM main." +
                  summary.table);
    }
    // The rebuild works on the connection it is given; the schema owner is never opened.
    const auto clock = std::make_shared<SystemClock>();
    AppDatabase schema(QStringLiteral(":memory:"), QString(), clock);
    // Only the in-memory copy is rebuilt; the file on disk is not touched.
    SchemaUpgrade(schema, copy, *clock).recomputeSummaries();

    QStringList found;
    for (const Summary& summary : summaries()) {
        found << summaryDifferences(copy, summary);
    }
    return found;
}

} // namespace

QStringList problemsIn(const QString& databasePath)
{
    // Read-only, and waits up to integritycheck::lockWaitMs for a lock, so it can run while the
    // program has the file open.
    SQLite::Database db(databasePath.toStdString(), SQLite::OPEN_READONLY,
                        integritycheck::lockWaitMs);
    QStringList found = integrityProblems(db);
    if (!found.isEmpty()) {
        // Sums over a damaged file mean nothing.
        return found;
    }
    found << brokenReferences(db) << summaryProblems(db);
    return found;
}

} // namespace databasecheck
