// Starts the real program as a shop owner would, with its data and preferences in a temporary
// folder, on the offscreen platform.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "data/database/database_copy.h"
#include "data/database/pending_restore.h"
#include "support/wait.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

namespace {

class ProgramTest : public ::testing::Test {
protected:
    // Where the program is expected to put its database, given the environment start() sets.
    QString databaseFolder() const { return home.filePath(QStringLiteral("TavrinTillora/databases")); }
    QString databasePath() const { return databaseFolder() + QStringLiteral("/tillora.db"); }

    void start()
    {
        // APPDATA points at the temporary home and LOCALAPPDATA is removed, so neither the
        // program's data nor its preferences reach the user's real folders.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("APPDATA"), home.path());
        environment.remove(QStringLiteral("LOCALAPPDATA"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(home.path());
        // No arguments: the program picks its default data folder from the environment above.
        program.start(QStringLiteral(TILLORA_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted(10000));
    }

    // The program runs until its window closes; a test ends it once it has seen what it needs.
    void stop()
    {
        // terminate() asks the program to quit. Ten seconds is allowed for it to shut down.
        program.terminate();
        ASSERT_TRUE(program.waitForFinished(10000));
    }

    QTemporaryDir home;
    QProcess program;
};

// Opens read-only so checking the schema version cannot change the file.
int userVersion(const QString& path)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return db.execAndGet("PRAGMA user_version").getInt();
}

} // namespace

TEST_F(ProgramTest, CreatesTheDatabaseInTheDataFolderAndKeepsItOnTheNextStart)
{
    start();
    // The file appears first; the half-second wait then shows the start did not fail just after
    // creating it.
    ASSERT_TRUE(waitUntil([this] { return QFile::exists(databasePath()); }, std::chrono::seconds(15)));
    // Still running: start-up went on to the user interface.
    QTest::qWait(500);
    EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    stop();
    // A fresh database is created at schema version 6.
    EXPECT_EQ(userVersion(databasePath()), 6);

    {
        SQLite::Database db(databasePath().toStdString(), SQLite::OPEN_READWRITE);
        // Written while the program is stopped, so the second start must open this file rather
        // than create a new one.
        db.exec("INSERT INTO app_settings (key, value) VALUES ('shop_name', 'Corner Shop')");
    }

    start();
    QTest::qWait(1500);
    EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    stop();
    SQLite::Database db(databasePath().toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT value FROM app_settings WHERE key = 'shop_name'").getString(),
              "Corner Shop");
}

TEST_F(ProgramTest, UnreadableDatabaseEndsStartUpWithAClearErrorAndLeavesTheFile)
{
    ASSERT_TRUE(QDir().mkpath(databaseFolder()));
    QFile garbage(databasePath());
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // 4096 bytes that are no SQLite database.
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    // Hashed from a fresh array of the same bytes, so the file is compared with what was meant to
    // be written.
    const QByteArray before = QCryptographicHash::hash(QByteArray(4096, 'x'), QCryptographicHash::Sha256);

    start();
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_NE(program.exitCode(), 0);
    const QString error = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(error.contains(QStringLiteral("Tillora could not start"))) << error.toStdString();
    // The message names the database path, so the shop owner knows which file to look at.
    EXPECT_TRUE(error.contains(databasePath())) << error.toStdString();

    ASSERT_TRUE(garbage.open(QIODevice::ReadOnly));
    // A failed start must leave the unreadable file exactly as it was.
    EXPECT_EQ(QCryptographicHash::hash(garbage.readAll(), QCryptographicHash::Sha256), before);
}

TEST_F(ProgramTest, ANewerVersionsFileEndsStartUpWithAMessageTheShopOwnerCanActOn)
{
    ASSERT_TRUE(QDir().mkpath(databaseFolder()));
    {
        SQLite::Database db(databasePath().toStdString(),
                            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Version 7 is one above the 6 the program writes; the single table makes it a real
        // database.
        db.exec("CREATE TABLE categories (id TEXT PRIMARY KEY); PRAGMA user_version = 7");
    }
    QFile file(databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Kept in full, so the file can be shown untouched afterwards.
    const QByteArray before = file.readAll();
    file.close();

    start();
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_NE(program.exitCode(), 0);
    const QString error = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(error.contains(QStringLiteral(
        "The database was made by a newer version of Tillora (version 7)")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Details for support: ") + databasePath()))
        << error.toStdString();

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(ProgramTest, ABackupStagedForRestoringReplacesTheDatabaseBeforeTheStartOpensIt)
{
    start();
    ASSERT_TRUE(
        waitUntil([this] { return QFile::exists(databasePath()); }, std::chrono::seconds(15)));
    // The schema is written after the file appears.
    QTest::qWait(1500);
    stop();
    // INSERT OR REPLACE works whether or not the shop_name row already exists.
    const auto setShopName = [this](const char* name) {
        SQLite::Database db(databasePath().toStdString(), SQLite::OPEN_READWRITE);
        SQLite::Statement update(db, "INSERT OR REPLACE INTO app_settings (key, value) "
                                     "VALUES ('shop_name', ?)");
        update.bind(1, name);
        update.exec();
    };
    const QString backup = home.filePath(QStringLiteral("backup.db"));
    // The backup holds "Backup Shop"; the database is changed after it, so the two differ.
    setShopName("Backup Shop");
    {
        SQLite::Database db(databasePath().toStdString(), SQLite::OPEN_READONLY);
        DatabaseCopy(db, backup).publishAs(backup, false);
    }
    setShopName("Current Shop");
    PendingRestore pending(databaseFolder(), QStringLiteral("tillora.db"),
                           std::make_shared<SystemClock>());
    // Staged while the program is stopped; the next start must apply it before opening the
    // database.
    ASSERT_TRUE(pending.stage(backup, [] { return true; }));

    start();
    // The staged file is gone once the start has used it.
    ASSERT_TRUE(
        waitUntil([&pending] { return !QFile::exists(pending.path()); }, std::chrono::seconds(15)));
    QTest::qWait(500);
    EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    stop();

    const auto shopName = [](const QString& path) {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
        return db.execAndGet("SELECT value FROM app_settings WHERE key = 'shop_name'").getString();
    };
    // The database now holds the backup's contents.
    EXPECT_EQ(shopName(databasePath()), "Backup Shop");
    // The replaced database is kept exactly once beside it, under a before-restore name, with the
    // value it had.
    const QStringList kept =
        QDir(databaseFolder()).entryList({QStringLiteral("tillora.db.before-restore-*")});
    ASSERT_EQ(kept.size(), 1) << kept.join(' ').toStdString();
    EXPECT_EQ(shopName(QDir(databaseFolder()).filePath(kept.first())), "Current Shop");
}
