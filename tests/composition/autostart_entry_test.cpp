// The autostart entry that starts the till at login: what it runs, that desktops accept it, and
// where it goes.

#include "composition/autostart_entry.h"
#include "support/desktop_file_validation.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {

// Tests the login autostart entry. AutostartEntry takes a config folder, and install writes a
// desktop file under that folder's autostart directory. remove deletes that file and reports
// whether one was there, and forCurrentUser picks the config folder from XDG_CONFIG_HOME or the
// home folder. Each test uses a fresh QTemporaryDir, so the user's real setup is never touched.
// execLine reads back the Exec line, and environmentValue saves a variable so it can be restored.
// Failures are expected as std::runtime_error whose message starts with the entry's path and ": ".
QString execLine(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty string, which never equals an expected Exec
    // line, so the case fails instead of crashing.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Keeps only the lines that begin with "Exec=", wherever they are in the file.
    const QStringList exec = lines.filter(QRegularExpression(QStringLiteral("^Exec=")));
    // Exactly one Exec line is returned as it is. Zero or several come back as a count such as "2
    // Exec lines", so a duplicated or missing line shows in the failure text.
    return exec.size() == 1 ? exec.first() : QStringLiteral("%1 Exec lines").arg(exec.size());
}

// Tells unset apart from set-but-empty, so the test can put the variable back exactly as it found
// it.
std::optional<QString> environmentValue(const char* name)
{
    return qEnvironmentVariableIsSet(name) ? std::optional(qEnvironmentVariable(name))
                                           : std::nullopt;
}

} // namespace

TEST(AutostartEntry, RunsTheCommandWithEachArgumentQuotedAsDesktopsReadIt)
{
    // The expected lines show the quoting. An argument with a space or a reserved character is put
    // in double quotes, and inside them $, " and backslash get a backslash and % is doubled. The
    // file's own escaping then doubles every backslash again. For example, the one backslash in
    // "/srv/back\slash" becomes two for the quoting and four in the file.
    const struct {
        QStringList command;
        const char* exec;
    } cases[] = {
        {{QStringLiteral("/usr/bin/tillora"), QStringLiteral("--fullscreen")},
         "Exec=/usr/bin/tillora --fullscreen"},
        {{QStringLiteral("/opt/My Till/tillora"), QStringLiteral("--data-dir"),
          QStringLiteral("/srv/shop data")},
         R"(Exec="/opt/My Till/tillora" --data-dir "/srv/shop data")"},
        {{QStringLiteral(R"(/home/a$b/100%/till"ora)")}, R"(Exec="/home/a\\$b/100%%/till\\"ora")"},
        {{QStringLiteral(R"(/srv/back\slash/tillora)")}, R"(Exec="/srv/back\\\\slash/tillora")"},
    };
    for (const auto& c : cases) {
        // Tags any failure in the loop with the command it came from.
        SCOPED_TRACE(c.command.join(u' ').toStdString());
        // A new folder for each case, so each install starts with no autostart directory.
        QTemporaryDir config;
        const AutostartEntry entry(config.path());
        entry.install(c.command);
        // The file goes to autostart/tillora.desktop under the folder given to the constructor.
        EXPECT_EQ(entry.path(), config.filePath(QStringLiteral("autostart/tillora.desktop")));
        EXPECT_EQ(execLine(entry.path()), QString::fromUtf8(c.exec));
        // The written file must pass desktop-file validation with no errors reported.
        EXPECT_EQ(desktopFileErrors(entry.path()), std::nullopt);
    }
}

TEST(AutostartEntry, InstallReplacesAnEarlierEntryAndRemoveSaysWhetherThereWasOne)
{
    QTemporaryDir config;
    const AutostartEntry entry(config.path());
    // Removing when nothing was installed returns false rather than throwing.
    EXPECT_FALSE(entry.remove());

    entry.install({QStringLiteral("/old/tillora")});
    // The second install must overwrite the first. If it appended instead, execLine would report
    // "2 Exec lines".
    entry.install({QStringLiteral("/usr/bin/tillora"), QStringLiteral("--fullscreen")});
    EXPECT_EQ(execLine(entry.path()), QStringLiteral("Exec=/usr/bin/tillora --fullscreen"));

    EXPECT_TRUE(entry.remove());
    EXPECT_FALSE(QFile::exists(entry.path()));
    // A second remove after a successful one is back to false.
    EXPECT_FALSE(entry.remove());
}

TEST(AutostartEntry, FailuresNameTheEntry)
{
    QTemporaryDir config;
    const AutostartEntry entry(config.path());
    const QString path = entry.path();

    // A file where the autostart folder belongs.
    QFile blocker(config.filePath(QStringLiteral("autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // The empty file named "autostart" makes it impossible to create the directory, so install
    // must fail.
    blocker.close();
    try {
        entry.install({QStringLiteral("/usr/bin/tillora")});
        ADD_FAILURE() << "installed over a file";
    } catch (const std::runtime_error& error) {
        // The message must lead with the entry's full path, not the blocking directory's.
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(path + QStringLiteral(": ")))
            << error.what();
    }

    // A folder with something in it where the entry belongs.
    ASSERT_TRUE(blocker.remove());
    // Turns the entry path into a folder with a child in it, so remove meets a non-empty directory
    // where the file should be.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    try {
        entry.remove();
        ADD_FAILURE() << "removed a folder";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(path + QStringLiteral(": ")))
            << error.what();
    }
}

TEST(AutostartEntry, TheUsersEntryFollowsXdgConfigHomeElseDotConfig)
{
    // Saved before changing it, so the user's environment is put back after the test.
    const std::optional<QString> saved = environmentValue("XDG_CONFIG_HOME");
    QTemporaryDir config;
    // Points the variable at a temporary folder, so the first path must land inside it.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const QString withVariable = AutostartEntry::forCurrentUser().path();
    // With the variable unset, forCurrentUser must fall back to ~/.config.
    qunsetenv("XDG_CONFIG_HOME");
    const QString withoutVariable = AutostartEntry::forCurrentUser().path();
    // Restores the variable only if it was set. If it was unset before, qunsetenv has already left
    // it that way.
    if (saved) {
        qputenv("XDG_CONFIG_HOME", saved->toUtf8());
    }

    EXPECT_EQ(withVariable, config.filePath(QStringLiteral("autostart/tillora.desktop")));
    EXPECT_EQ(withoutVariable,
              QDir::homePath() + QStringLiteral("/.config/autostart/tillora.desktop"));
}
