// What the shop owner is told about the database once the first screen is up.

#include "app/database_notices.h"
#include "data/database/app_database.h"
#include "shared/time/time_text.h"
#include "shared/ui/show_app_dialog.h"
#include "support/fake_clock.h"
#include "support/wait.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets its own temporary folder, a fake clock fixed at 7 March 2025 and a plain window.
// It then builds the database and the notices as the program does.
class DatabaseNoticesTest : public ::testing::Test {
protected:
    QString path() const { return QDir(_folder.path()).filePath("tillora.db"); }

    // A current file with one order of one line, then changed behind the program's back.
    void createFileThenRun(const char* statements)
    {
        // init writes the current schema first, so the inserts below fit it. A separate raw SQLite
        // connection then changes the file outside AppDatabase.
        AppDatabase(QStringLiteral("tillora.db"), _folder.path()).init();
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        // One order o1 with one line o1_0 of 2 Tea at 10, total 20. Dropping sale_orders
        // afterwards leaves that line without its order.
        db.exec(R"(
            INSERT INTO sale_orders (id, order_number, total_amount, business_date, created_at,
                                     created_at_epoch_ms, updated_at)
                VALUES ('o1', 1, 20, '2025-03-07', '2025-03-07T10:00:00.000', 1, 't');
            INSERT INTO sale_items (id, order_id, product_name_snapshot, qty, unit_price,
                                    line_total, business_date, created_at)
                VALUES ('o1_0', 'o1', 'Tea', 2, 10, 20, '2025-03-07', 't');
        )");
        db.exec(statements);
    }

    // Opens the file and starts the notices on a window like the program's.
    void start(const std::optional<QString>& restoreOutcome = std::nullopt)
    {
        // Opened again on the changed file, as the program would be on its next start.
        _database = std::make_shared<AppDatabase>(QStringLiteral("tillora.db"), _folder.path());
        _database->init();
        _window.resize(900, 600);
        auto* layout = new QVBoxLayout(&_window);
        // A stretch-1 widget fills the window as a screen would. The notices get this layout, and
        // the warning labels are later found under _window by name.
        layout->addWidget(new QWidget(&_window), 1);
        _notices = std::make_unique<DatabaseNotices>(_database, _clock, &_window, layout);
        _window.show();
        _notices->start(restoreOutcome);
    }

    // Clears the dialog hook so that no test's lambda, which captures that test's locals, is
    // called after the test ends.
    void TearDown() override { AppDialogs::setTestHook({}); }

    QString todaysBackup() const
    {
        return QDir(_folder.path())
            .filePath(QStringLiteral("backups/tillora-%1.db")
                          .arg(timetext::businessDate(_clock->now())));
    }

    QTemporaryDir _folder;
    // A fixed instant, so the business date and today's backup name are the same on every run.
    std::shared_ptr<FakeClock> _clock =
        std::make_shared<FakeClock>(Instant{std::chrono::sys_days{std::chrono::March / 7 / 2025}});
    QWidget _window;
    std::shared_ptr<AppDatabase> _database;
    std::unique_ptr<DatabaseNotices> _notices;
};

} // namespace

TEST_F(DatabaseNoticesTest, TellsOnceWhatTheRepairCouldNotKeep)
{
    // Without sale_orders, the line o1_0 has no order, which is the count of 1 the message must
    // show.
    createFileThenRun("DROP TABLE sale_orders");
    QStringList shown;
    // Records each dialog's title and message, then accepts it; the size check proves the notice
    // is shown just once.
    AppDialogs::setTestHook([&shown](QDialog& dialog) {
        shown << dialog.windowTitle() + QStringLiteral(": ") +
                     dialog.findChild<QLabel*>(QStringLiteral("lostRowsMessage"))->text();
        dialog.accept();
    });

    start();

    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().startsWith(QStringLiteral("Some data was not kept: ")));
    EXPECT_TRUE(shown.front().contains(
        QStringLiteral("- order lines whose order is missing or whose id is repeated: 1")))
        << shown.front().toStdString();
    EXPECT_TRUE(shown.front().contains(QStringLiteral(".before-upgrade-")));
}

TEST_F(DatabaseNoticesTest, WhatBecameOfARestoreIsToldFirstAndTheRepairsNoticeAfterIt)
{
    createFileThenRun("DROP TABLE sale_orders");
    QStringList shown;
    AppDialogs::setTestHook([&shown](QDialog& dialog) {
        // The message label is named like its dialog, with Dialog turned into Message, so one hook
        // reads both kinds. Only the first 25 characters are kept.
        const auto* message = dialog.findChild<QLabel*>(
            dialog.objectName().replace(QStringLiteral("Dialog"), QStringLiteral("Message")));
        shown << dialog.windowTitle() + QStringLiteral(": ") + message->text().left(25);
        dialog.accept();
    });

    start(QStringLiteral("The backup chosen for restoring was not restored: damaged"));

    // Waits because the two dialogs do not both come synchronously. The expected order shows the
    // restore outcome comes first.
    ASSERT_TRUE(waitUntil([&shown] { return shown.size() == 2; }));
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("Restore from backup: The backup chosen for res"),
                           QStringLiteral("Some data was not kept: Some data could not be ke")}));
}

TEST_F(DatabaseNoticesTest, DamageFoundAfterStartStaysOnScreen)
{
    createFileThenRun("");
    // The root page of sale_items. Pages count from 1 and are taken as 4096 bytes, so page p
    // starts at (p - 1) * 4096.
    const int page = SQLite::Database(path().toStdString())
                         .execAndGet("SELECT rootpage FROM sqlite_master WHERE name = 'sale_items'")
                         .getInt();
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(qint64(page - 1) * 4096));
        // Filling the start of that page with 0xff bytes wrecks the page header that SQLite reads
        // there.
        file.write(QByteArray(64, '\xff'));
    }

    start();

    auto* warning = _window.findChild<QLabel*>(QStringLiteral("databaseDamageWarning"));
    ASSERT_NE(warning, nullptr);
    // Polled for up to 10 seconds, since the damage is found after start returns.
    QTRY_VERIFY_WITH_TIMEOUT(warning->isVisible(), 10000);
    EXPECT_TRUE(warning->text().startsWith(QStringLiteral("The database file is damaged (")));
    EXPECT_TRUE(warning->text().contains(QDir::toNativeSeparators(_folder.path())));
}

TEST_F(DatabaseNoticesTest, ASoundFileShowsNothing)
{
    createFileThenRun("");
    AppDialogs::setTestHook([](QDialog& dialog) {
        ADD_FAILURE() << dialog.windowTitle().toStdString();
        dialog.reject();
    });

    start();

    // The backup appears some time after start. Waiting for the file and then one more second
    // gives any late warning or dialog time to show.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(todaysBackup()), 10000);
    QTest::qWait(1000);
    for (const char* name : {"databaseDamageWarning", "dailyBackupWarning"}) {
        EXPECT_FALSE(_window.findChild<QLabel*>(QString::fromLatin1(name))->isVisible()) << name;
    }
    SQLite::Database copy(todaysBackup().toStdString(), SQLite::OPEN_READONLY);
    // The copy holds the one inserted line, so it was taken from the file after the inserts.
    EXPECT_EQ(copy.execAndGet("SELECT count(*) FROM sale_items").getInt(), 1);
}

TEST_F(DatabaseNoticesTest, AFailedDaysBackupIsShownAndTheTillGoesOn)
{
    createFileThenRun("");
    // A file where the backups folder belongs: the folder cannot be made.
    QFile blocker(QDir(_folder.path()).filePath(QStringLiteral("backups")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    start();

    auto* warning = _window.findChild<QLabel*>(QStringLiteral("dailyBackupWarning"));
    ASSERT_NE(warning, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(warning->isVisible(), 10000);
    EXPECT_TRUE(warning->text().startsWith(
        QStringLiteral("Today's backup of the database could not be made (")))
        << warning->text().toStdString();
    EXPECT_TRUE(warning->text().contains(QStringLiteral("backups"))) << warning->text().toStdString();
    // The till carries on: the window stays up, and writing a setting on the same database still
    // works.
    EXPECT_TRUE(_window.isVisible());
    EXPECT_NO_THROW(_database->saveAppSetting(QStringLiteral("shop_name"), QStringLiteral("Still open")));
}
