/*
 * Defines the two program options that write or remove the current user's autostart entry instead
 * of opening the window. Each runs its work through runReportingFailure with its own failure
 * message, reports what happened on the error stream and returns success when the work completes.
 */
#include "cli/autostart_options.h"

#include "cli/command_support.h"
#include "cli/exit_code.h"
#include "cli/window_options.h"
#include "composition/autostart_entry.h"

#include <QCoreApplication>
#include <QDir>

namespace {

int installAutostart(const CommandRun& run)
{
    const AutostartEntry entry = AutostartEntry::forCurrentUser();
    return commandsupport::runReportingFailure(
        run.err, QStringLiteral("The autostart entry was not written"), [&] {
            // The started command is this executable; the data folder is added only when
            // --data-dir was given, so otherwise the program finds its folder from the environment
            // at login.
            QStringList command{QCoreApplication::applicationFilePath()};
            if (run.parser.isSet(QStringLiteral("data-dir"))) {
                command << QStringLiteral("--data-dir") << run.dataFolder;
            }
            // The full-screen option is always appended, with a "--" prefix on the windowoptions
            // name.
            command << QStringLiteral("--") + windowoptions::fullScreen;
            entry.install(command);
            run.err << "Tillora will start full-screen at login: wrote "
                    << QDir::toNativeSeparators(entry.path()) << "\n";
            return exitcode::success;
        });
}

int removeAutostart(const CommandRun& run)
{
    const AutostartEntry entry = AutostartEntry::forCurrentUser();
    return commandsupport::runReportingFailure(
        run.err, QStringLiteral("The autostart entry was not removed"), [&] {
            const QString path = QDir::toNativeSeparators(entry.path());
            // A missing entry is reported, yet still counts as success.
            if (entry.remove()) {
                run.err << "Removed " << path << "\n";
            } else {
                run.err << "There is no autostart entry at " << path << "\n";
            }
            return exitcode::success;
        });
}

} // namespace

ProgramOption installAutostartOption()
{
    return {QCommandLineOption(QStringLiteral("install-autostart"),
                               QStringLiteral("Start Tillora full-screen whenever this user logs "
                                              "in (writes an autostart entry), and exit.")),
            installAutostart};
}

ProgramOption removeAutostartOption()
{
    return {QCommandLineOption(QStringLiteral("remove-autostart"),
                               QStringLiteral("Remove that autostart entry, and exit.")),
            removeAutostart};
}
