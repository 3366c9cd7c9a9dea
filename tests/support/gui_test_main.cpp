#include "composition/app_locale.h"
#include "shared/ui/app_theme.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Widgets are tested headless; this must be set before the application exists.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installAppLocale();
    // Screens are tested as the program shows them: in its theme and its bundled fonts, so no
    // size or position measured by a test follows the fonts installed on the machine.
    AppTheme::install(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
