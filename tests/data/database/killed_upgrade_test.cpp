// An upgrade killed at any moment leaves the file either as it was, with every row, or upgraded,
// with every row; and the copy written before it is complete or absent.

#include "upgrade_test_support.h"

#include "support/temp_database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using ::testing::AnyOf;
using ::testing::IsEmpty;

namespace {

// Enough orders and lines that the copy and the upgrade each take a while.
constexpr auto bulkSales = R"(
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
    INSERT INTO sale_orders (id, order_number, total_amount, total_items, business_date,
                             created_at, updated_at)
    SELECT 'bulk' || i, 100 + i, 30, 3, '2024-04-01', '2024-04-01T10:00:00.000',
           '2024-04-01T10:00:00.000'
    FROM n;
    INSERT INTO sale_items (id, order_id, product_id, product_name, qty, unit_price, line_total,
                            created_at)
    SELECT o.id || '_' || k.value, o.id, 'p1', 'Masala Tea', 1, 10, 10, o.created_at
    FROM sale_orders o, json_each('[0, 1, 2]') k WHERE o.id LIKE 'bulk%';)";

// What the file holds, whatever its version: the rows of every kind an upgrade keeps.
const std::string keptCounts = R"(
    SELECT (SELECT count(*) FROM products), (SELECT count(*) FROM sale_orders),
           (SELECT count(*) FROM sale_items))";

class KilledUpgradeTest : public ::testing::Test {
protected:
    QString folder(const QString& name) const { return QDir(_root.path()).filePath(name); }

    // A fresh copy of the version 3 file in a folder of its own.
    QString prepare(const QString& name) const
    {
        const QString where = folder(name);
        EXPECT_TRUE(QDir().mkpath(where));
        QFile::copy(_original, QDir(where).filePath(TempDatabase::fileName));
        return where;
    }

    static void startChild(QProcess& child, const QString& where)
    {
        child.start(QStringLiteral(OPEN_DATABASE_CHILD), {where});
        ASSERT_TRUE(child.waitForStarted(10000));
    }

    static void kill(QProcess& child)
    {
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));
    }

    // The file as it is after the kill: the old version and all its rows, or the new version and
    // all the rows of an upgrade that ran to its end. Then the program opens it.
    void expectOldOrNewWithEveryRow(const QString& where) const
    {
        const QString file = QDir(where).filePath(TempDatabase::fileName);
        {
            // A reading connection first rolls back what the killed one left unfinished.
            SQLite::Database db(file.toStdString(), SQLite::OPEN_READWRITE);
            const int version = db.execAndGet("PRAGMA user_version").getInt();
            EXPECT_THAT(version, AnyOf(3, 6));
            if (version == 6) {
                EXPECT_EQ(rowsAsText(db, keptCounts), _upgradedCounts);
            }
        }
        if (userVersion(file) == 3) {
            EXPECT_EQ(databaseContents(file), _originalContents);
        }
        // A copy is under its name only once it is complete.
        for (const QString& copy : QDir(where).entryList({"*.before-upgrade-*"}, QDir::Files)) {
            EXPECT_EQ(databaseContents(QDir(where).filePath(copy)), _originalContents) << copy.toStdString();
        }

        AppDatabase reopened(TempDatabase::fileName, where);
        EXPECT_EQ(rowsAsText(reopened.database(), keptCounts), _upgradedCounts);
        EXPECT_EQ(reopened.database().execAndGet("PRAGMA user_version").getInt(), 6);
    }

    static int userVersion(const QString& file)
    {
        return SQLite::Database(file.toStdString(), SQLite::OPEN_READONLY)
            .execAndGet("PRAGMA user_version")
            .getInt();
    }

    void SetUp() override
    {
        _original = folder("original.db");
        writeDatabaseFromFixture("v3_with_categories.sql", _original);
        SQLite::Database(_original.toStdString(), SQLite::OPEN_READWRITE).exec(bulkSales);
        _originalContents = databaseContents(_original);
    }

    QTemporaryDir _root;
    QString _original;
    std::vector<std::string> _originalContents;
    std::vector<std::string> _upgradedCounts;
};

} // namespace

TEST_F(KilledUpgradeTest, LeavesTheOldVersionOrTheNewOneWithEveryRow)
{
    // One upgrade to its end, to know how long it takes and what it keeps.
    QProcess child;
    const QString whole = prepare("whole");
    QElapsedTimer timer;
    timer.start();
    startChild(child, whole);
    ASSERT_TRUE(child.waitForFinished(120000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    const qint64 duration = timer.elapsed();
    {
        SQLite::Database upgraded(QDir(whole).filePath(TempDatabase::fileName).toStdString());
        _upgradedCounts = rowsAsText(upgraded, keptCounts);
    }

    // Killed as soon as anything appears beside the file: in the middle of writing the copy.
    {
        const QString where = prepare("while-copying");
        QProcess killed;
        startChild(killed, where);
        QElapsedTimer waited;
        waited.start();
        while (QDir(where).entryList(QDir::Files).size() < 2 && waited.elapsed() < 60000) {
            QThread::usleep(200);
        }
        kill(killed);
        SCOPED_TRACE("while copying");
        expectOldOrNewWithEveryRow(where);
    }

    // Killed at points spread over the whole open: copying, upgrading, committing, switching
    // to the write-ahead log.
    for (const int percent : {10, 30, 50, 70, 90, 99}) {
        SCOPED_TRACE(percent);
        const QString where = prepare(QStringLiteral("at-%1").arg(percent));
        QProcess killed;
        startChild(killed, where);
        QThread::msleep(static_cast<unsigned long>(duration * percent / 100));
        kill(killed);
        expectOldOrNewWithEveryRow(where);
    }
}
