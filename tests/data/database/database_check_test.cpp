/*
 * Tests databasecheck::problemsIn, which compares the summary tables with the orders, checks row
 * references and checks the file's integrity, returning one text line per disagreement. The helper
 * writes three sales over two days and then alters the file through a separate connection. Each
 * case lists the exact lines expected, in order. A corrupted page must produce integrity lines and
 * nothing else.
 */
#include "data/database/database_check.h"

#include "support/temp_database.h"
#include "support/written_sales.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Two days of sales, then a change made behind the program's back.
QStringList problemsAfter(const char* change)
{
    TempDatabase shop;
    // Sales 1 and 2 share 2025-03-07, so that day's summary counts two orders; sale 3 alone makes
    // up 2025-03-08.
    writeSale(shop.db(), 1, "2025-03-07");
    writeSale(shop.db(), 2, "2025-03-07");
    writeSale(shop.db(), 3, "2025-03-08");
    // A connection of its own, without the program's enforcement of references.
    SQLite::Database(shop.filePath().toStdString(), SQLite::OPEN_READWRITE).exec(change);
    // Each call builds a new shop, so the changes of different cases never accumulate. An empty
    // change executes nothing and gives the baseline, which has no problems.
    return databasecheck::problemsIn(shop.filePath());
}

TEST(DatabaseCheckTest, ReportsEachSummaryFigureThatDiffersFromTheSales)
{
    // In the last case the orphaned line produces two problems: its missing order, and the
    // 2025-03-07 product summary, which still says 4 while the lines, now including the new qty of
    // 1, add up to 5.
    const struct {
        const char* change;
        QStringList found;
    } cases[] = {
        {"", {}},
        {"UPDATE daily_sales_summary SET total_revenue = 999, order_count = 5 "
         "WHERE business_date = '2025-03-07'",
         {QStringLiteral("daily_sales_summary (2025-03-07): order_count is 5, the orders add up "
                         "to 2"),
          QStringLiteral("daily_sales_summary (2025-03-07): total_revenue is 999.00, the orders "
                         "add up to 40.00")}},
        // Less than half a cent is the same amount.
        {"UPDATE daily_sales_summary SET total_tax = 0.004", {}},
        {"UPDATE product_sales_daily_summary SET qty_sold = 7 WHERE business_date = '2025-03-08'",
         {QStringLiteral("product_sales_daily_summary (2025-03-08, legacy:tea, Tea): qty_sold is "
                         "7, the orders add up to 2")}},
        {"DELETE FROM daily_sales_summary WHERE business_date = '2025-03-08'",
         {QStringLiteral("daily_sales_summary (2025-03-08): no row, but the orders have sales "
                         "there")}},
        {"INSERT INTO daily_sales_summary (business_date, updated_at) VALUES ('2025-01-01', 't')",
         {QStringLiteral("daily_sales_summary (2025-01-01): a row, but the orders have no sales "
                         "there")}},
        {"INSERT INTO sale_items (id, order_id, product_name_snapshot, qty, unit_price, "
         "line_total, business_date, created_at) "
         "VALUES ('x', 'gone', 'Tea', 1, 10, 0, '2025-03-07', 't')",
         {QStringLiteral("sale_items row 7 refers to a sale_orders row that does not exist"),
          QStringLiteral("product_sales_daily_summary (2025-03-07, legacy:tea, Tea): qty_sold is "
                         "4, the orders add up to 5")}},
    };
    // The change text is streamed on failure so that the failing case can be identified.
    for (const auto& test : cases) {
        EXPECT_EQ(problemsAfter(test.change), test.found) << test.change;
    }
}

TEST(DatabaseCheckTest, ADamagedFileReportsTheDamageOnly)
{
    TempDatabase shop;
    writeSale(shop.db(), 1);
    // The root page number of sale_items; overwriting the start of that page corrupts the table's
    // b-tree.
    const int page = shop.db()
                         .execAndGet("SELECT rootpage FROM sqlite_master WHERE name = 'sale_items'")
                         .getInt();
    const QString path = shop.filePath();
    // TRUNCATE moves the sale from the write-ahead log into the main file and empties the log. The
    // bytes written next then land on the table's real page and are not masked by a newer copy of
    // that page in the log.
    shop.db().exec("PRAGMA wal_checkpoint(TRUNCATE)");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Pages are numbered from 1, so page N starts at (N - 1) times the page size, taken here
        // as 4096; page 2, for example, begins at byte 4096.
        ASSERT_TRUE(file.seek(qint64(page - 1) * 4096));
        file.write(QByteArray(64, '\xff'));
    }

    const QStringList found = databasecheck::problemsIn(path);
    ASSERT_FALSE(found.isEmpty());
    // Damage must not also be reported as summary mismatches, so every line must carry the
    // integrity prefix.
    for (const QString& problem : found) {
        EXPECT_TRUE(problem.startsWith(QStringLiteral("integrity: "))) << problem.toStdString();
    }
}

} // namespace
