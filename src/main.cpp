#include "app/my_app.h"
#include "app/window_mode.h"
#include "cli/cli_registry.h"
#include "cli/command_line.h"
#include "composition/app_locale.h"
#include "composition/data_folder.h"
#include "composition/database_module.h"
#include "composition/service_locator.h"
#include "composition/startup.h"
#include "data/database/data_folder_lock.h"
#include "data/database/pending_restore.h"
#include "platform/desktop_platform.h"
#include "shared/ui/app_theme.h"
#include "shared/ui/first_frame_report.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTextStream>

#include <cstdio>
#include <exception>

namespace {

// A start-up failure is never silent: it goes to standard error, and to a message box when a
// person can see and close one (not on the offscreen or minimal platforms).
int reportStartupFailure(const QString& message)
{
    std::fprintf(stderr, "Tillora could not start: %s\n", qPrintable(message));
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")) {
        QMessageBox::critical(nullptr, QStringLiteral("Tillora could not start"), message);
    }
    return 1;
}

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("tillora"));
    QCoreApplication::setOrganizationName(QStringLiteral("TavrinTillora"));
}

} // namespace

int main(int argc, char* argv[])
{
    // Read before any application object exists: a command must run where no display is.
    QStringList arguments;
    for (int index = 0; index < argc; ++index) {
        arguments << QString::fromLocal8Bit(argv[index]);
    }
    CommandLine commandLine(cliregistry::commands(), cliregistry::programOptions());
    commandLine.parse(arguments, datafolder::readProcessEnvironment, QDir::currentPath());
    if (!commandLine.startsWindow()) {
        QCoreApplication app(argc, argv);
        nameApplication();
        QTextStream out(stdout);
        QTextStream err(stderr);
        return commandLine.runInstead(out, err);
    }

    QApplication app(argc, argv);
    nameApplication();
    // Desktops match the window to the menu entry (and its icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("tillora"));
    installAppLocale();

    // Held until the program ends: one till per data folder.
    DataFolderLock lock(commandLine.dataFolder());
    std::unique_ptr<MyApp> root;
    try {
        datafolder::ensureExists(commandLine.dataFolder());
        lock.acquire();
        // Only here is nothing holding the database open: a backup chosen while the till ran
        // waits for this moment.
        const std::optional<QString> restoreOutcome =
            PendingRestore(commandLine.dataFolder(), DatabaseModule().databaseFileName(),
                           std::make_shared<SystemClock>())
                .applyIfStaged();
        prepareApplication(getIt(), commandLine.dataFolder());
        registerDesktopPlatform(getIt(),
                                [&root]() -> QWidget* { return root ? root->window() : nullptr; });
        AppTheme::install(app);
        root = std::make_unique<MyApp>(getIt());
        firstframereport::installIfAsked(*root->window());
        root->start(windowModeFrom(commandLine), restoreOutcome);
    } catch (const std::exception& error) {
        return reportStartupFailure(QString::fromUtf8(error.what()));
    }
    return QApplication::exec();
}
