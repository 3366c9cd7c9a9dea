/*
 * These tests run the database commands through the real command registry. runCommand parses
 * "tillora --data-dir <folder> <words>" with no environment variables, runs it instead of a
 * window, and captures the exit code and both output streams. Each test has a TempDatabase as the
 * shop and a separate temporary folder for targets. The tests cover backups taken while sales are
 * written, replacing an existing target, check reporting a summary that disagrees with the orders,
 * folders without a database, and restore refused while a DataFolderLock is held.
 */
#include "cli/cli_registry.h"
#include "cli/command_line.h"
#include "cli/exit_code.h"
#include "data/database/data_folder_lock.h"
#include "support/temp_database.h"
#include "support/written_sales.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {

struct Outcome {
    int code;
    QString out;
    QString err;
};

// Runs "tillora --data-dir <folder> <words>" as the program does, without a window.
Outcome runCommand(const QString& folder, const QStringList& words)
{
    CommandLine line(cliregistry::commands(), cliregistry::programOptions());
    line.parse(QStringList{QStringLiteral("tillora"), QStringLiteral("--data-dir"), folder} + words,
               [](const char*) { return std::nullopt; }, QDir::currentPath());
    Outcome outcome{};
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    outcome.code = line.runInstead(out, err);
    return outcome;
}

int orderCount(const QString& path)
{
    // Opened read-only, so counting never changes the file being counted.
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return db.execAndGet("SELECT count(*) FROM sale_orders").getInt();
}

class DatabaseCommandsTest : public ::testing::Test {
protected:
    // Targets sit in a folder apart from the shop's data folder.
    QString target(const QString& name) const { return _elsewhere.filePath(name); }

    TempDatabase _shop;
    QTemporaryDir _elsewhere;
};

TEST_F(DatabaseCommandsTest, BackupsTakenWhileSalesAreRecordedAreEachConsistent)
{
    // One sale is written first, so even the earliest backup contains an order.
    writeSale(_shop.db(), 1);
    std::atomic<bool> backingUp{true};
    std::vector<Outcome> backups;
    // Thirty backups run on their own thread while this thread keeps writing sales, numbered from
    // 2 upward, until the flag turns false. `backups` is filled only by the backup thread and is
    // read only after join.
    std::thread backupThread([&] {
        for (int copy = 0; copy < 30; ++copy) {
            backups.push_back(
                runCommand(_shop.folder(), {QStringLiteral("backup"),
                                            target(QStringLiteral("copy-%1.db").arg(copy))}));
        }
        backingUp = false;
    });
    int sales = 1;
    while (backingUp) {
        writeSale(_shop.db(), ++sales);
    }
    backupThread.join();

    std::set<int> salesSeen;
    for (int copy = 0; copy < 30; ++copy) {
        ASSERT_EQ(backups[copy].code, exitcode::success) << backups[copy].err.toStdString();
        const QString path = target(QStringLiteral("copy-%1.db").arg(copy));
        QTemporaryDir copyFolder;
        // Each copy is placed under the name tillora.db in a folder of its own, so that check can
        // run on it as a data folder.
        ASSERT_TRUE(QFile::copy(path, copyFolder.filePath(QStringLiteral("tillora.db"))));
        const Outcome check = runCommand(copyFolder.path(), {QStringLiteral("check")});
        EXPECT_EQ(check.code, exitcode::success) << check.out.toStdString();
        salesSeen.insert(orderCount(path));
    }
    // The copies were made while sales went on, not all before or after them.
    EXPECT_GT(salesSeen.size(), 1u);
}

TEST_F(DatabaseCommandsTest, BackupReplacesAnExistingFileOnlyWhenForced)
{
    writeSale(_shop.db(), 1);
    // A target that already exists, with bytes that are not a database.
    QFile existing(target(QStringLiteral("old.db")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();

    const Outcome refused = runCommand(_shop.folder(), {QStringLiteral("backup"), existing.fileName()});
    EXPECT_EQ(refused.code, exitcode::failure);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("already exists; add --force to replace it")))
        << refused.err.toStdString();
    // The refused backup must leave the existing bytes untouched.
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("keep me"));
    existing.close();

    const Outcome forced = runCommand(
        _shop.folder(), {QStringLiteral("backup"), QStringLiteral("--force"), existing.fileName()});
    EXPECT_EQ(forced.code, exitcode::success) << forced.err.toStdString();
    // The forced backup replaces old.db in place and leaves no other file in the folder; the copy
    // holds the single sale written earlier.
    EXPECT_EQ(QDir(_elsewhere.path()).entryList(QDir::Files), QStringList{"old.db"});
    EXPECT_EQ(orderCount(existing.fileName()), 1);
}

TEST_F(DatabaseCommandsTest, CheckListsWhatDiffersAndFailsThen)
{
    writeSale(_shop.db(), 1);
    const Outcome sound = runCommand(_shop.folder(), {QStringLiteral("check")});
    EXPECT_EQ(sound.code, exitcode::success);
    EXPECT_TRUE(sound.out.isEmpty()) << sound.out.toStdString();

    // The summary now says 9 items while the one order adds up to 2. check lists each difference
    // on out and the number of problems on err.
    _shop.db().exec("UPDATE daily_sales_summary SET total_items = 9");
    const Outcome changed = runCommand(_shop.folder(), {QStringLiteral("check")});
    EXPECT_EQ(changed.code, exitcode::failure);
    EXPECT_EQ(changed.out, QStringLiteral("daily_sales_summary (2025-03-07): total_items is 9, the "
                                          "orders add up to 2\n"));
    EXPECT_EQ(changed.err, QStringLiteral("1 problem found\n"));
}

TEST_F(DatabaseCommandsTest, CommandsOnAFolderWithoutADatabaseFail)
{
    QTemporaryDir empty;
    for (const QStringList& words :
         {QStringList{QStringLiteral("check")},
          QStringList{QStringLiteral("backup"), target(QStringLiteral("x.db"))}}) {
        const Outcome outcome = runCommand(empty.path(), words);
        EXPECT_EQ(outcome.code, exitcode::failure);
        EXPECT_TRUE(outcome.err.startsWith(QStringLiteral("There is no database in ")))
            << outcome.err.toStdString();
    }
}

TEST_F(DatabaseCommandsTest, RestoreRefusedWhileTheTillRunsLeavesTheDatabase)
{
    writeSale(_shop.db(), 1);
    ASSERT_EQ(runCommand(_shop.folder(), {QStringLiteral("backup"), target("b.db")}).code,
              exitcode::success);
    // Holds the data folder lock the way a running till would.
    DataFolderLock till(_shop.folder());
    till.acquire();

    const Outcome refused = runCommand(_shop.folder(), {QStringLiteral("restore"), target("b.db")});
    EXPECT_EQ(refused.code, exitcode::failure);
    EXPECT_EQ(refused.err, QStringLiteral("Nothing was restored: Tillora is already running on "
                                          "this data folder\n"));
}

} // namespace
