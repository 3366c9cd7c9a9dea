#include "data/database/daily_backup.h"

#include "support/fake_clock.h"
#include "support/temp_database.h"
#include "support/written_sales.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

QStringList names(const QStringList& paths)
{
    QStringList found;
    for (const QString& path : paths) {
        found << QFileInfo(path).fileName();
    }
    return found;
}

TEST(DailyBackupTest, OneCopyADayAndOnlyTheNewestFourteenAreKept)
{
    TempDatabase shop;
    // Noon, so the local date is the same in any time zone the tests run in.
    auto clock = std::make_shared<FakeClock>(Instant{sys_days{February / 20 / 2025} + hours(12)});
    const DailyBackup backup(shop.filePath(), clock);
    QDir(backup.folder()).mkpath(QStringLiteral("."));
    for (const char* other : {"notes.txt", "tillora-old.db"}) {
        QFile file(QDir(backup.folder()).filePath(QString::fromLatin1(other)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    for (int day = 1; day <= 16; ++day) {
        writeSale(shop.db(), day);
        const auto made = backup.makeToday();
        ASSERT_TRUE(made);
        SQLite::Database copy(made->toStdString(), SQLite::OPEN_READONLY);
        // Every sale so far: this day's first and one later sale of each earlier day.
        EXPECT_EQ(copy.execAndGet("SELECT count(*) FROM sale_orders").getInt(), 2 * day - 1);
        // A later start on the same day leaves the day's copy as it is.
        writeSale(shop.db(), 100 + day);
        EXPECT_FALSE(backup.makeToday().has_value());
        clock->advance(days(1));
    }

    // Sixteen days from 20 February: the last fourteen begin on the 22nd.
    QStringList expected;
    for (int day = 0; day < DailyBackup::keptCopies; ++day) {
        expected << QStringLiteral("tillora-%1.db")
                        .arg(QDate(2025, 2, 22).addDays(day).toString(Qt::ISODate));
    }
    EXPECT_EQ(names(backup.copies()), expected);
    EXPECT_TRUE(QFile::exists(QDir(backup.folder()).filePath(QStringLiteral("notes.txt"))));
    EXPECT_TRUE(QFile::exists(QDir(backup.folder()).filePath(QStringLiteral("tillora-old.db"))));
}

} // namespace
