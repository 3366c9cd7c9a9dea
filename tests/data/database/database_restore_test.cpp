/*
 * Tests DatabaseRestore::restoreFrom, which replaces a data folder's database with a chosen copy.
 * Before each test the fixture writes a shop and a separate backup holding one order. Every
 * restore uses a fake clock fixed at 2025-03-07 10:15, and that time appears in the name of the
 * kept former database. A successful restore returns the kept path, or an empty string when the
 * folder had no database. A refused restore throws std::runtime_error and must leave the folder's
 * files untouched.
 */
#include "data/database/database_restore.h"

#include "data/database/app_database.h"
#include "data/database/data_folder_lock.h"
#include "data/database/database_copy.h"
#include "support/fake_clock.h"
#include "support/shop_with_backup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono;

class DatabaseRestoreTest : public ::testing::Test {
protected:
    QString shopPath() const { return _shop.filePath(QStringLiteral("tillora.db")); }
    QString backupPath() const { return _elsewhere.filePath(QStringLiteral("backup.db")); }

    void SetUp() override { writeShopWithBackup(_shop.path(), backupPath()); }

    QString restore(const QString& copy)
    {
        return DatabaseRestore(_shop.path(), QStringLiteral("tillora.db"), _clock)
            .restoreFrom(copy);
    }

    QTemporaryDir _shop;
    QTemporaryDir _elsewhere;
    // A fixed time makes the kept file's suffix predictable: 10:15:00 on 2025-03-07 gives
    // .before-restore-2025-03-07T101500.
    std::shared_ptr<FakeClock> _clock = std::make_shared<FakeClock>(
        Instant{sys_days{March / 7 / 2025} + hours(10) + minutes(15)});
};

TEST_F(DatabaseRestoreTest, PutsTheCopyInPlaceAndKeepsTheFormerDatabaseWithItsLog)
{
    // The folder as a killed program leaves it: the last sale only in the write-ahead log.
    QTemporaryDir killed;
    {
        // The database is still open while its files are copied, so the copies show what a process
        // killed before checkpointing leaves behind: the newest sale exists only in -wal.
        AppDatabase running(QStringLiteral("tillora.db"), _shop.path());
        writeSale(running.database(), 3);
        // The empty suffix copies the main file and "-wal" copies its log; no -shm file is copied.
        for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
            ASSERT_TRUE(QFile::copy(shopPath() + suffix, killed.filePath("tillora.db") + suffix));
        }
        ASSERT_GT(QFileInfo(killed.filePath("tillora.db-wal")).size(), 0);
    }

    const QString kept = DatabaseRestore(killed.path(), QStringLiteral("tillora.db"), _clock)
                             .restoreFrom(backupPath());

    const QString restored = killed.filePath("tillora.db");
    EXPECT_EQ(kept, restored + QStringLiteral(".before-restore-2025-03-07T101500"));
    // Reading the kept file on its own shows 3 orders, which includes the sale that existed only
    // in the log.
    EXPECT_EQ(orderCount(kept), 3);
    // A log left beside the restored file would have been replayed into it.
    EXPECT_FALSE(QFile::exists(restored + QStringLiteral("-wal")));
    EXPECT_EQ(orderCount(restored), 1);
    // Names the restore uses while it works, *.partial files and restore-check-* entries, must all
    // be gone afterwards.
    EXPECT_TRUE(QDir(killed.path())
                    .entryList({QStringLiteral("*.partial"), QStringLiteral("restore-check-*")},
                               QDir::AllEntries)
                    .isEmpty());
    // The restored folder must also open and initialise as an ordinary database.
    EXPECT_NO_THROW(AppDatabase(QStringLiteral("tillora.db"), killed.path()).init());
}

TEST_F(DatabaseRestoreTest, AFolderWithoutADatabaseGetsTheCopy)
{
    QTemporaryDir newTill;
    // With no former database to keep, the return is an empty QString rather than a path.
    EXPECT_EQ(DatabaseRestore(newTill.path(), QStringLiteral("tillora.db"), _clock)
                  .restoreFrom(backupPath()),
              QString());
    EXPECT_EQ(orderCount(newTill.filePath("tillora.db")), 1);
}

TEST_F(DatabaseRestoreTest, RefusesWhatIsNotASoundShopCopyAndWhileTheTillRuns)
{
    // Writes raw bytes to a file in _elsewhere and returns its path; it supplies a file that is
    // not a database at all.
    const auto write = [this](const QString& name, const QByteArray& bytes) {
        QFile file(_elsewhere.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // Copies the sound backup and applies one SQL change to it. The result opens as a database but
    // fails the table or version checks.
    const auto changedCopy = [this](const QString& name, const char* change) {
        const QString path = _elsewhere.filePath(name);
        QFile::copy(backupPath(), path);
        SQLite::Database(path.toStdString(), SQLite::OPEN_READWRITE).exec(change);
        return path;
    };
    // Applies the same corruption as the check tests: 64 bytes of 0xff written at the start of
    // sale_items' root page.
    const auto damagedCopy = [this] {
        const QString path = _elsewhere.filePath(QStringLiteral("damaged.db"));
        QFile::copy(backupPath(), path);
        int page = 0;
        {
            SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
            page = db.execAndGet("SELECT rootpage FROM sqlite_master WHERE name = 'sale_items'")
                       .getInt();
        }
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        file.seek(qint64(page - 1) * 4096);
        file.write(QByteArray(64, '\xff'));
        return path;
    };
    // The lock is constructed but not taken here. Only the last case's before step acquires it, so
    // the earlier cases run with the folder free and the final one sees a till that is running.
    DataFolderLock running(_shop.path());

    const struct {
        QString copy;
        std::function<void()> before;
        QString refusal;
    } cases[] = {
        {_elsewhere.filePath("missing.db"), {}, "missing.db: no such file"},
        {write("text.db", QByteArray(8192, 'x')), {}, "text.db is not a sound database: "},
        {damagedCopy(), {}, "damaged.db is not a sound database: "},
        {changedCopy("other.db", "DROP TABLE sale_items"), {},
         "other.db is not a Tillora database: it has no table sale_items"},
        {changedCopy("newer.db", "DROP TABLE app_settings; PRAGMA user_version = 99"), {},
         "newer.db cannot be used: The database was made by a newer version of Tillora "
         "(version 99)"},
        {backupPath(), [&running] { running.acquire(); },
         "Tillora is already running on this data folder"},
    };
    // The live database's bytes before any attempt; every refusal is compared against them.
    const QByteArray before = contentOf(shopPath());
    for (const auto& refused : cases) {
        if (refused.before) {
            refused.before();
        }
        try {
            restore(refused.copy);
            ADD_FAILURE() << "restored " << refused.copy.toStdString();
        } catch (const std::runtime_error& error) {
            // Refusals are matched as substrings because some messages go on with a specific
            // detail, such as the text after "is not a sound database: ".
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(refused.refusal))
                << error.what();
        }
        EXPECT_EQ(contentOf(shopPath()), before);
        // Neither a kept copy nor a scratch folder nor a partial file is left behind.
        const QStringList expected = refused.before
                                         ? QStringList{"tillora.db", "tillora.lock"}
                                         : QStringList{"tillora.db"};
        // The lock file is expected only once the lock has been taken, which happens only in the
        // last case, so no earlier case sees it.
        EXPECT_EQ(QDir(_shop.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), expected);
    }
}

} // namespace
