#include "composition/app_locale.h"
#include "composition/service_locator.h"
#include "composition/startup.h"
#include "platform/desktop_platform.h"
#include "app/my_app.h"
#include "shared/ui/app_theme.h"

#include <QApplication>
#include <QMessageBox>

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

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tillora"));
    QApplication::setOrganizationName(QStringLiteral("TavrinTillora"));
    installAppLocale();

    std::unique_ptr<MyApp> root;
    try {
        prepareApplication(getIt());
        registerDesktopPlatform(getIt(),
                                [&root]() -> QWidget* { return root ? root->window() : nullptr; });
        AppTheme::install(app);
        root = std::make_unique<MyApp>(getIt());
        root->start();
    } catch (const std::exception& error) {
        return reportStartupFailure(QString::fromUtf8(error.what()));
    }
    return QApplication::exec();
}
