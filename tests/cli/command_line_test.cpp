/*
 * These tests check CommandLine against a registry built here. "copy" takes one FILE and --force,
 * records what it got in `seen`, writes "copied" to err and returns failure, so a test can tell
 * the command's own code from a default. "inspect" takes nothing, "kiosk" is a window option, and
 * "install" is an option with an action. run() parses the words after the program name "tillora",
 * with only APPDATA set and "/work/here" as the working folder, expects no window, and returns
 * runInstead's exit code while capturing both streams in `out` and `err`.
 */
#include "cli/command_line.h"
#include "cli/exit_code.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>

namespace {

// What copy's action received: the resolved data folder, its positional words, and whether --force
// was set.
struct Seen {
    QString dataFolder;
    QStringList arguments;
    bool force = false;
};

// A command line with one command of each shape and one option of each kind.
class CommandLineTest : public ::testing::Test {
protected:
    CommandLine commandLine()
    {
        // The 1 matches the usage cases below, where copy with no FILE or with two words is a
        // usage error.
        CliCommand copy{QStringLiteral("copy"), QStringLiteral("FILE"),
                        QStringLiteral("Copies the shop."),
                        {QCommandLineOption(QStringLiteral("force"), QStringLiteral("Overwrite."))},
                        1,
                        [this](const CommandRun& run) {
                            seen = Seen{run.dataFolder, run.arguments,
                                        run.parser.isSet(QStringLiteral("force"))};
                            run.err << "copied\n";
                            return exitcode::failure;
                        }};
        CliCommand inspect{QStringLiteral("inspect"), {}, QStringLiteral("Looks."), {}, 0,
                           [](const CommandRun&) { return exitcode::success; }};
        // kiosk has no action, so it only shapes the window; install has an action, so giving it
        // runs that action in place of the window.
        ProgramOption kiosk{QCommandLineOption(QStringLiteral("kiosk"), QStringLiteral("Kiosk."))};
        ProgramOption install{
            QCommandLineOption(QStringLiteral("install"), QStringLiteral("Installs.")),
            [](const CommandRun& run) {
                run.out << "installed\n";
                return exitcode::success;
            }};
        return CommandLine({copy, inspect}, {kiosk, install});
    }

    // Parses and runs what the words ask for instead of the window.
    int run(const QStringList& words)
    {
        CommandLine line = commandLine();
        line.parse(QStringList{QStringLiteral("tillora")} + words, environment,
                   QStringLiteral("/work/here"));
        EXPECT_FALSE(line.startsWindow());
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        return line.runInstead(outStream, errStream);
    }

    // Only APPDATA is set, so the default data folder is derived from "/home/shop", which gives
    // "/home/shop/TavrinTillora/databases".
    datafolder::EnvironmentReader environment = [](const char* name) -> std::optional<QString> {
        if (qstrcmp(name, "APPDATA") == 0) {
            return QStringLiteral("/home/shop");
        }
        return std::nullopt;
    };
    std::optional<Seen> seen;
    QString out;
    QString err;
};

TEST_F(CommandLineTest, UsageErrorsExitWithTwoAndExplainOnStandardError)
{
    const struct {
        QStringList words;
        const char* says;
    } cases[] = {
        {{QStringLiteral("--bogus")}, "Unknown option 'bogus'"},
        {{QStringLiteral("frobnicate")}, "unknown command 'frobnicate'"},
        {{QStringLiteral("copy")}, "usage: tillora copy [--force] FILE"},
        {{QStringLiteral("copy"), QStringLiteral("a"), QStringLiteral("b")}, "usage: tillora copy"},
        {{QStringLiteral("inspect"), QStringLiteral("--force")}, "'inspect' takes no option --force"},
        {{QStringLiteral("--force")}, "--force needs a command"},
        {{QStringLiteral("inspect"), QStringLiteral("--kiosk")}, "'inspect' takes no option --kiosk"},
        {{QStringLiteral("--data-dir")}, "Missing value after '--data-dir'"},
        {{QStringLiteral("--data-dir="), QStringLiteral("inspect")}, "--data-dir needs a folder"},
    };
    // Each bad command line exits with exitcode::usage, names the problem and the help hint on
    // err, and never reaches copy's action, so `seen` stays empty.
    for (const auto& usage : cases) {
        err.clear();
        EXPECT_EQ(run(usage.words), exitcode::usage) << usage.words.join(' ').toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(usage.says))) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("Try 'tillora --help'."))) << err.toStdString();
        EXPECT_FALSE(seen);
    }
}

TEST_F(CommandLineTest, ACommandGetsTheDataFolderItsWordsAndOptionsAndItsExitCodeIsThePrograms)
{
    // A relative --data-dir is resolved against "/work/here" and normalised, so "shop/../till"
    // becomes "/work/here/till". --force still counts when it comes after the FILE.
    EXPECT_EQ(run({QStringLiteral("--data-dir"), QStringLiteral("shop/../till"),
                   QStringLiteral("copy"), QStringLiteral("backup.db"), QStringLiteral("--force")}),
              exitcode::failure);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->dataFolder, QStringLiteral("/work/here/till"));
    EXPECT_EQ(seen->arguments, QStringList{QStringLiteral("backup.db")});
    EXPECT_TRUE(seen->force);
    EXPECT_EQ(err, QStringLiteral("copied\n"));

    seen.reset();
    // Without --data-dir, the folder comes from APPDATA.
    EXPECT_EQ(run({QStringLiteral("copy"), QStringLiteral("backup.db")}), exitcode::failure);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->dataFolder, QStringLiteral("/home/shop/TavrinTillora/databases"));
    EXPECT_FALSE(seen->force);
}

TEST_F(CommandLineTest, HelpAndVersionGoToStandardOutput)
{
    EXPECT_EQ(run({QStringLiteral("--version")}), exitcode::success);
    // The version output is the single line "tillora X.Y.Z".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^tillora \\d+\\.\\d+\\.\\d+\\n$")).match(out).hasMatch())
        << out.toStdString();

    out.clear();
    EXPECT_EQ(run({QStringLiteral("--help")}), exitcode::success);
    for (const char* shown : {"--data-dir <DIR>", "--kiosk", "copy [--force] FILE", "Copies the shop.",
                              "inspect", "Looks."}) {
        EXPECT_TRUE(out.contains(QString::fromUtf8(shown))) << shown << "\n" << out.toStdString();
    }

    out.clear();
    // Help for a command starts with its usage line and lists its options, and the command's
    // action is not run.
    EXPECT_EQ(run({QStringLiteral("copy"), QStringLiteral("--help")}), exitcode::success);
    EXPECT_TRUE(out.startsWith(QStringLiteral("Usage: tillora [--data-dir DIR] copy [--force] FILE")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("--force  Overwrite."))) << out.toStdString();
    EXPECT_FALSE(seen);
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
}

TEST_F(CommandLineTest, AnOptionWithAnActionRunsItInsteadOfTheWindow)
{
    EXPECT_EQ(run({QStringLiteral("--install")}), exitcode::success);
    EXPECT_EQ(out, QStringLiteral("installed\n"));
}

TEST_F(CommandLineTest, TheWindowStartsWithItsOwnOptionsAndTheDataFolder)
{
    CommandLine line = commandLine();
    // An absolute --data-dir given in "=" form is kept as it is.
    line.parse({QStringLiteral("tillora"), QStringLiteral("--kiosk"),
                QStringLiteral("--data-dir=/srv/till")},
               environment, QStringLiteral("/work/here"));
    EXPECT_TRUE(line.startsWindow());
    EXPECT_TRUE(line.isSet(QStringLiteral("kiosk")));
    EXPECT_EQ(line.dataFolder(), QStringLiteral("/srv/till"));

    // Parsing again on the same object must not keep the last result: kiosk is unset and the
    // folder goes back to the APPDATA default.
    line.parse({QStringLiteral("tillora")}, environment, QStringLiteral("/work/here"));
    EXPECT_TRUE(line.startsWindow());
    EXPECT_FALSE(line.isSet(QStringLiteral("kiosk")));
    EXPECT_EQ(line.dataFolder(), QStringLiteral("/home/shop/TavrinTillora/databases"));
}

} // namespace
