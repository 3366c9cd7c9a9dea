// Renders the program's screens offscreen to PNG files, so they can be looked at without a
// display: tillora_screens [output folder] (default "screens"). It works on a throw-away data
// folder and preferences store, never on the shop's own.

#include "app/app_router.h"
#include "app/my_app.h"
#include "composition/app_locale.h"
#include "composition/service_locator.h"
#include "composition/startup.h"
#include "features/setup/domain/setup_repository.h"
#include "platform/desktop_platform.h"
#include "shared/ui/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// Each screen is saved once for every size, so each name gives two files.
const QList<QSize> windowSizes{{1280, 800}, {800, 600}};

// Runs a local event loop for the given time so that pending timers, layouts and animations get
// processed before a grab.
void settle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void render(QWidget* window, const QString& folder, const QString& name)
{
    for (const QSize& size : windowSizes) {
        window->resize(size);
        // Long enough for layouts and the navigation bar's pill animation to finish.
        settle(800);
        // A name of "shell-home" at 800 by 600 gives "shell-home-800x600.png" inside the folder.
        const QString path = QDir(folder).filePath(
            QStringLiteral("%1-%2x%3.png").arg(name).arg(size.width()).arg(size.height()));
        // A failed save is reported on stderr, but the path is still printed and the remaining
        // sizes and screens are still rendered.
        if (!window->grab().save(path)) {
            std::fprintf(stderr, "Could not write %s\n", qPrintable(path));
        }
        std::printf("%s\n", qPrintable(path));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // A platform chosen by the caller is kept; otherwise no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tillora"));
    QApplication::setOrganizationName(QStringLiteral("TavrinTillora"));
    installAppLocale();

    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screens");
    QDir().mkpath(folder);

    // The temporary folder is deleted when this object goes out of scope at the end of main.
    QTemporaryDir sandbox;
    qputenv("APPDATA", sandbox.path().toLocal8Bit());
    // Both redirections happen before the application is prepared, so everything it reads or
    // writes from then on goes to the temporary folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, sandbox.path());

    prepareApplication(getIt());
    AppTheme::install(app);
    MyApp root(getIt());
    registerDesktopPlatform(getIt(), [&root] { return root.window(); });
    root.start();
    // Rendered before any setup is saved, so this shot shows the first-run state.
    render(root.window(), folder, QStringLiteral("setup"));

    getIt().get<SetupRepository>()->saveSetup(QStringLiteral("Corner Shop"),
                                              QStringLiteral("9876543210"));
    for (const QString& location : {QStringLiteral("/home"), QStringLiteral("/products"),
                                    QStringLiteral("/categories"), QStringLiteral("/history"),
                                    QStringLiteral("/report"), QStringLiteral("/printer-setup")}) {
        root.router().go(location);
        // The copy is needed because replace changes the string in place: "/printer-setup" becomes
        // "shell-printer-setup".
        render(root.window(), folder,
               QStringLiteral("shell") + QString(location).replace('/', '-'));
    }
    return 0;
}
