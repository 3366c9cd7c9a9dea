// The program's command line and its one-till-per-folder rule, run as separate processes.

#include "data/database/app_database.h"
#include "support/wait.h"
#include "support/written_sales.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Outcome of one finished run: exit code and both output streams, decoded with the local 8-bit
// codec.
struct Finished {
    int code;
    QString out;
    QString err;
};

class CommandLineProgramTest : public ::testing::Test {
protected:
    // Not created by the fixture. Commands that need it must make it themselves or be expected to
    // fail on its absence, as the "check" case is.
    QString dataFolder() const { return _home.filePath(QStringLiteral("shop")); }
    QString databasePath() const { return dataFolder() + QStringLiteral("/tillora.db"); }

    // Without a display: a command that made a window's application would fail to start.
    static QProcessEnvironment withoutDisplay(QProcessEnvironment environment)
    {
        // Both display variables go, so neither X nor Wayland is reachable even when the test host
        // has a desktop session. A command that passes here therefore never built a window
        // application.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return environment;
    }

    void prepare(QProcess& program, const QProcessEnvironment& environment) const
    {
        // Works on a copy so the caller's environment is untouched. XDG_CONFIG_HOME points into
        // the temporary home, so autostart entries and preferences land there rather than in the
        // user's real configuration.
        QProcessEnvironment shown = environment;
        shown.insert(QStringLiteral("XDG_CONFIG_HOME"), _home.filePath(QStringLiteral("config")));
        program.setProcessEnvironment(shown);
        // Relative paths resolve against the temporary home, so "--data-dir shop" in the cases
        // means the same folder as dataFolder().
        program.setWorkingDirectory(_home.path());
    }

    // Runs one command to its end and collects its result. A run that does not finish within 30
    // seconds records a failure but still returns whatever code and output Qt reports.
    Finished run(const QStringList& arguments)
    {
        QProcess program;
        prepare(program, withoutDisplay(QProcessEnvironment::systemEnvironment()));
        // TILLORA_PROGRAM is a compile-time definition holding the path of the built program.
        program.start(QStringLiteral(TILLORA_PROGRAM), arguments);
        EXPECT_TRUE(program.waitForFinished(30000));
        return {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardOutput()),
                QString::fromLocal8Bit(program.readAllStandardError())};
    }

    // The till's window on the offscreen platform, on the test's data folder.
    void startTill(QProcess& till)
    {
        // Unlike run(), the display variables are kept and the offscreen platform is chosen, so
        // the till really creates its window.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        prepare(till, environment);
        till.start(QStringLiteral(TILLORA_PROGRAM), {QStringLiteral("--data-dir"), dataFolder()});
        // An ASSERT in a void helper only leaves the helper. The calling test goes on and must not
        // rely on the till having started. Only the process start is awaited: callers poll for the
        // lock and database files to know the till is ready.
        ASSERT_TRUE(till.waitForStarted(10000));
    }

    // Removed with everything under it when the fixture ends: data folder, configuration, backups
    // and CSV files.
    QTemporaryDir _home;
};

TEST_F(CommandLineProgramTest, ExitCodesAndMessagesWithoutADisplay)
{
    // Usage errors exit with 2, a failure at run time such as a missing database with 1. Each out
    // and err is a substring to find, and an empty err also demands an empty standard error.
    const struct {
        QStringList arguments;
        int code;
        const char* out;
        const char* err;
    } cases[] = {
        {{QStringLiteral("--version")}, 0, "tillora ", ""},
        {{QStringLiteral("--help")}, 0, "backup [--force] FILE", ""},
        {{QStringLiteral("--bogus")}, 2, "", "Unknown option 'bogus'"},
        {{QStringLiteral("backup")}, 2, "", "usage: tillora backup [--force] FILE"},
        {{QStringLiteral("--data-dir"), QStringLiteral("shop"), QStringLiteral("check")},
         1, "", "There is no database in "},
    };
    for (const auto& expected : cases) {
        const Finished finished = run(expected.arguments);
        const std::string arguments = expected.arguments.join(' ').toStdString();
        EXPECT_EQ(finished.code, expected.code) << arguments << ": " << finished.err.toStdString();
        // QString::contains with an empty string is always true, so an empty out puts no demand on
        // standard output.
        EXPECT_TRUE(finished.out.contains(QString::fromUtf8(expected.out))) << arguments;
        EXPECT_TRUE(finished.err.contains(QString::fromUtf8(expected.err)))
            << arguments << ": " << finished.err.toStdString();
        // The C string is empty, so nothing at all may be written to standard error.
        if (*expected.err == '\0') {
            EXPECT_TRUE(finished.err.isEmpty()) << arguments << ": " << finished.err.toStdString();
        }
    }
}

TEST_F(CommandLineProgramTest, OneTillPerDataFolderAndALockLeftByAKilledTillIsTakenOver)
{
    QProcess till;
    startTill(till);
    // Waits first for the lock and then for the database, so the second till below starts only
    // once the first holds the lock.
    ASSERT_TRUE(waitUntil([this] { return QFile::exists(dataFolder() + "/tillora.lock"); },
                          std::chrono::seconds(15)));
    ASSERT_TRUE(waitUntil([this] { return QFile::exists(databasePath()); },
                          std::chrono::seconds(15)));

    QProcess second;
    startTill(second);
    // The refused till must exit by itself within 15 seconds, with code 1 and the message below.
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(second.readAllStandardError())
                    .contains(QStringLiteral("Tillora is already running on this data folder")));

    // Reading commands run beside the till; the ones that write the database are refused.
    const QString copy = _home.filePath(QStringLiteral("copy.db"));
    // One valid row, used by both the dry run and the real import below.
    const QString products = _home.filePath(QStringLiteral("products.csv"));
    QFile csv(products);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("name,price,category,stock,barcode\nRice,60,Grains,10,\n");
    csv.close();
    // The writing commands must fail with this same message the second till got.
    const QString refused = QStringLiteral("Tillora is already running on this data folder");
    // Order matters: the backup writes copy.db, which the refused restore later names. An empty
    // err always matches.
    const struct {
        QStringList command;
        int code;
        QString err;
    } besideTheTill[] = {
        {{QStringLiteral("backup"), copy}, 0, QString()},
        {{QStringLiteral("check")}, 0, QString()},
        {{QStringLiteral("import-products"), QStringLiteral("--dry-run"), products}, 0, QString()},
        {{QStringLiteral("restore"), copy}, 1, refused},
        {{QStringLiteral("import-products"), products}, 1, refused},
    };
    // Each command is prefixed with the data folder the running till holds.
    for (const auto& expected : besideTheTill) {
        const Finished finished =
            run(QStringList{QStringLiteral("--data-dir"), dataFolder()} + expected.command);
        const std::string command = expected.command.join(' ').toStdString();
        EXPECT_EQ(finished.code, expected.code) << command << ": " << finished.err.toStdString();
        EXPECT_TRUE(finished.err.contains(expected.err))
            << command << ": " << finished.err.toStdString();
    }

    // kill() gives the till no chance to clean up, so its lock file is left behind, as the next
    // assertion checks.
    till.kill();
    ASSERT_TRUE(till.waitForFinished(10000));
    ASSERT_TRUE(QFile::exists(dataFolder() + "/tillora.lock"));
    QProcess next;
    startTill(next);
    // A till refused by the lock exits within moments. Still running after 1.5 seconds means the
    // stale lock was taken over.
    QTest::qWait(1500);
    EXPECT_EQ(next.state(), QProcess::Running) << next.readAllStandardError().toStdString();
    next.terminate();
    ASSERT_TRUE(next.waitForFinished(10000));
}

TEST_F(CommandLineProgramTest, ABackupBringsADamagedShopBack)
{
    // The data folder is made here because AppDatabase is handed an existing folder.
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    {
        // The scope closes the database before the command-line backup reads it.
        AppDatabase shop(QStringLiteral("tillora.db"), dataFolder());
        writeSale(shop.database(), 1);
        writeSale(shop.database(), 2);
    }
    const QString copy = _home.filePath(QStringLiteral("copy.db"));
    const QStringList inShop{QStringLiteral("--data-dir"), dataFolder()};
    // The backup is taken while the file is still sound, with both sales in it.
    ASSERT_EQ(run(inShop + QStringList{QStringLiteral("backup"), copy}).code, 0);
    {
        // Keeps the first 4096 bytes, where SQLite keeps its file header, and overwrites the next
        // 12288 bytes with 0xff, so the file still looks like a database but its contents are
        // broken.
        QFile file(databasePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(4096));
        file.write(QByteArray(4096 * 3, '\xff'));
    }
    // "check" must notice the damage and exit with 1.
    EXPECT_EQ(run(inShop + QStringList{QStringLiteral("check")}).code, 1);

    const Finished restore = run(inShop + QStringList{QStringLiteral("restore"), copy});
    EXPECT_EQ(restore.code, 0) << restore.err.toStdString();
    const Finished check = run(inShop + QStringList{QStringLiteral("check")});
    EXPECT_EQ(check.code, 0) << check.out.toStdString();
    // Read directly with SQLite: both sales written before the backup are back.
    SQLite::Database db(databasePath().toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM sale_orders").getInt(), 2);
}

} // namespace

TEST_F(CommandLineProgramTest, AutostartEntryIsInstalledAndRemovedWithoutADisplay)
{
    const QString entry = _home.filePath(QStringLiteral("config/autostart/tillora.desktop"));
    // Canonical, since the entry's Exec line is compared with the resolved path of the program.
    const QString program = QFileInfo(QStringLiteral(TILLORA_PROGRAM)).canonicalFilePath();

    Finished installed =
        run({QStringLiteral("--data-dir"), dataFolder(), QStringLiteral("--install-autostart")});
    EXPECT_EQ(installed.code, 0) << installed.err.toStdString();
    // The installing command reports the entry's path on standard error.
    EXPECT_TRUE(installed.err.contains(entry)) << installed.err.toStdString();
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Newlines on both sides make this a whole line of the entry: full program path, the data
    // folder and --fullscreen.
    EXPECT_TRUE(file.readAll().contains(
        (QStringLiteral("\nExec=%1 --data-dir %2 --fullscreen\n").arg(program, dataFolder()))
            .toUtf8()));
    file.close();

    // Removal takes no data folder. It finds the entry through XDG_CONFIG_HOME alone.
    Finished removed = run({QStringLiteral("--remove-autostart")});
    EXPECT_EQ(removed.code, 0);
    EXPECT_EQ(removed.err, QStringLiteral("Removed %1\n").arg(entry));
    EXPECT_FALSE(QFile::exists(entry));
    // Removing again is not an error: it exits with 0 and says there was nothing to remove.
    removed = run({QStringLiteral("--remove-autostart")});
    EXPECT_EQ(removed.code, 0);
    EXPECT_EQ(removed.err, QStringLiteral("There is no autostart entry at %1\n").arg(entry));

    // A file where the autostart folder belongs.
    ASSERT_TRUE(QDir(_home.filePath(QStringLiteral("config"))).rmdir(QStringLiteral("autostart")));
    // An empty file takes the autostart folder's place. rmdir above only succeeds because removal
    // left the folder empty.
    QFile blocker(_home.filePath(QStringLiteral("config/autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const Finished refused = run({QStringLiteral("--install-autostart")});
    // The install fails with 1, and the message starts with the entry path it could not write.
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(
        refused.err.startsWith(QStringLiteral("The autostart entry was not written: ") + entry))
        << refused.err.toStdString();
}
