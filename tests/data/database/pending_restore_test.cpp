/*
 * Exercises PendingRestore, which stages a backup beside the shop database under a
 * ".pending-restore" name and swaps it in later through applyIfStaged, returning a notice text.
 * Each test starts from a shop folder and a separate backup file written by writeShopWithBackup;
 * orderCount shows two orders in the shop and one in the backup. The FakeClock makes the
 * timestamped names of kept and refused files predictable. Every test lists the shop folder after
 * each step, so calling off, failing or refusing a restore must leave no stray file.
 */
#include "data/database/pending_restore.h"

#include "data/database/app_database.h"
#include "data/database/database_copy.h"
#include "support/fake_clock.h"
#include "support/shop_with_backup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

class PendingRestoreTest : public ::testing::Test {
protected:
    QString shopPath() const { return _shop.filePath(QStringLiteral("tillora.db")); }
    QString backupPath() const { return _elsewhere.filePath(QStringLiteral("backup.db")); }
    QStringList shopFolder() const
    {
        return QDir(_shop.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    void SetUp() override { writeShopWithBackup(_shop.path(), backupPath()); }

    QTemporaryDir _shop;
    QTemporaryDir _elsewhere;
    // At 10:15:00 on 2025-03-07, the replaced file must be kept under the suffix
    // "2025-03-07T101500".
    std::shared_ptr<FakeClock> _clock =
        std::make_shared<FakeClock>(Instant{sys_days{March / 7 / 2025} + hours(10) + minutes(15)});
    // Declared after the two folders and the clock, so all three exist by the time member
    // initialisation builds _pending.
    PendingRestore _pending{_shop.path(), QStringLiteral("tillora.db"), _clock};
};

TEST_F(PendingRestoreTest, AStagedBackupReplacesTheDatabaseAtTheNextStartAndTheFormerOneIsKept)
{
    // While the callback returns true, staging goes through; the next test shows that a false
    // return makes stage return false.
    ASSERT_TRUE(_pending.stage(backupPath(), [] { return true; }));
    EXPECT_EQ(_pending.path(), shopPath() + QStringLiteral(".pending-restore"));
    EXPECT_EQ(shopFolder(), (QStringList{"tillora.db", "tillora.db.pending-restore"}));
    EXPECT_EQ(contentOf(_pending.path()), contentOf(backupPath()));

    const std::optional<QString> notice = _pending.applyIfStaged();

    const QString kept = shopPath() + QStringLiteral(".before-restore-2025-03-07T101500");
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(*notice, QStringLiteral("The shop's data was restored from the chosen backup. The "
                                      "data it replaced is kept as %1.")
                           .arg(QDir::toNativeSeparators(kept)));
    EXPECT_EQ(shopFolder(),
              (QStringList{"tillora.db", "tillora.db.before-restore-2025-03-07T101500"}));
    EXPECT_EQ(orderCount(shopPath()), 1);
    EXPECT_EQ(orderCount(kept), 2);
    // The restored file must still pass the program's own init.
    EXPECT_NO_THROW(AppDatabase(QStringLiteral("tillora.db"), _shop.path()).init());
    // Applied once only.
    EXPECT_EQ(_pending.applyIfStaged(), std::nullopt);
}

TEST_F(PendingRestoreTest, AStagingCalledOffOrFailingLeavesNothingBehind)
{
    EXPECT_FALSE(_pending.stage(backupPath(), [] { return false; }));
    // A missing source throws rather than returning false, and it must leave nothing behind
    // either.
    EXPECT_THROW(_pending.stage(_elsewhere.filePath("missing.db"), [] { return true; }),
                 std::exception);
    EXPECT_EQ(shopFolder(), QStringList{"tillora.db"});
    EXPECT_EQ(_pending.applyIfStaged(), std::nullopt);
    EXPECT_EQ(orderCount(shopPath()), 2);
}

TEST_F(PendingRestoreTest, AStagedBackupThatWentBadIsRefusedOnceAndTheShopsDataStays)
{
    // Each case spoils the staged file after stage has written it, so the check in applyIfStaged
    // is the one that must catch it.
    const struct {
        const char* name;
        std::function<void(const QString&)> spoil;
        QString reason;
    } cases[] = {
        {"damaged",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Writing 4096 bytes of 0xff from offset 4096 leaves the start of the file as it was
             // but overwrites what follows.
             file.seek(4096);
             file.write(QByteArray(4096, '\xff'));
         },
         "is not a sound database"},
        {"another program's",
         [](const QString& path) {
             SQLite::Database(path.toStdString(), SQLite::OPEN_READWRITE)
                 .exec("DROP TABLE sale_items");
         },
         "is not a Tillora database: it has no table sale_items"},
    };
    const QByteArray before = contentOf(shopPath());
    for (const auto& spoilt : cases) {
        SCOPED_TRACE(spoilt.name);
        // Moving the clock on one second per case gives each refusal its own time; the final count
        // expects both refused files.
        _clock->advance(seconds(1));
        ASSERT_TRUE(_pending.stage(backupPath(), [] { return true; }));
        spoilt.spoil(_pending.path());

        const std::optional<QString> notice = _pending.applyIfStaged();

        ASSERT_TRUE(notice.has_value());
        EXPECT_TRUE(notice->contains(spoilt.reason)) << notice->toStdString();
        EXPECT_TRUE(notice->contains(QStringLiteral("The shop's data is as it was")));
        EXPECT_EQ(contentOf(shopPath()), before);
        // The refused copy is moved aside, not deleted, and the notice must name it.
        const QStringList aside =
            QDir(_shop.path()).entryList({QStringLiteral("tillora.db.pending-restore.refused-*")});
        ASSERT_FALSE(aside.isEmpty());
        EXPECT_TRUE(notice->contains(aside.last())) << notice->toStdString();
        EXPECT_FALSE(QFile::exists(_pending.path()));
        // No kept, partial, check or second pending file may remain after a refusal.
        EXPECT_TRUE(QDir(_shop.path())
                        .entryList({QStringLiteral("*.before-restore-*"),
                                    QStringLiteral("*.partial"), QStringLiteral("restore-check-*"),
                                    QStringLiteral("*.pending-restore-*")},
                                   QDir::AllEntries)
                        .isEmpty());
        // A refusal clears the stage, so the next start does nothing.
        EXPECT_EQ(_pending.applyIfStaged(), std::nullopt);
    }
    EXPECT_EQ(QDir(_shop.path()).entryList({QStringLiteral("*.refused-*")}).size(), 2);
}

} // namespace
