// The start-up benchmark's baseline: the least a window of this program's kind does before its
// first frame. It opens the same database with the same settings, shows an empty window of the
// same size and reports its first frame the way the program does.
// Usage: bare_window DATA_FOLDER

#include "data/database/app_database.h"
#include "data/settings/app_settings.h"
#include "data/settings/setting_list.h"
#include "shared/preferences/qsettings_preferences_store.h"
#include "shared/ui/first_frame_report.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tillora"));
    QCoreApplication::setOrganizationName(QStringLiteral("TavrinTillora"));
    if (argc != 2) {
        std::fprintf(stderr, "Usage: bare_window DATA_FOLDER\n");
        return 2;
    }
    try {
        auto database = std::make_shared<AppDatabase>(QStringLiteral("tillora.db"),
                                                      QString::fromLocal8Bit(argv[1]));
        database->init();
        const AppSettings settings(database, std::make_shared<QSettingsPreferencesStore>());
        if (!settings.read(setting::setupCompleted)) {
            std::fprintf(stderr, "The data folder is not set up\n");
            return 1;
        }
        QWidget window;
        window.setWindowTitle(settings.read(setting::shopName));
        window.resize(1280, 800);
        firstframereport::installIfAsked(window);
        window.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
