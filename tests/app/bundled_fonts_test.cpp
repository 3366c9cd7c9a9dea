// Every screen draws its text in the fonts compiled into the program, never in one that the
// machine happens to have installed: sizes and positions then come out the same everywhere.
// CTest also runs these tests on a machine view without a single system font.

#include "app/app_router.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"
#include "support/app_screen_fixture.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// Each widget under `root` whose font resolves to a family that is not bundled, with that family.
QStringList widgetsInOtherFonts(const QWidget& root)
{
    const QStringList bundled{FontPalette::family, MaterialGlyph::fontFamily};
    QStringList found;
    QList<const QWidget*> widgets{&root};
    for (const QWidget* child : root.findChildren<QWidget*>()) {
        widgets.append(child);
    }
    for (const QWidget* widget : widgets) {
        const QString family = QFontInfo(widget->font()).family();
        if (!bundled.contains(family)) {
            found.append(QStringLiteral("%1 \"%2\": %3")
                             .arg(QLatin1String(widget->metaObject()->className()),
                                  widget->objectName(), family));
        }
    }
    return found;
}

class BundledFontsTest : public AppScreenFixture {};

} // namespace

TEST_F(BundledFontsTest, EveryScreenResolvesItsWidgetsToTheBundledFamilies)
{
    window()->resize(1280, 800);
    for (const QString& location : {QStringLiteral("/home"), QStringLiteral("/products"),
                                    QStringLiteral("/categories"), QStringLiteral("/history"),
                                    QStringLiteral("/report"), QStringLiteral("/printer-setup")}) {
        SCOPED_TRACE(location.toStdString());
        app->router().go(location);
        QTest::qWait(50);
        EXPECT_EQ(widgetsInOtherFonts(*window()), QStringList());
    }
}

TEST_F(BundledFontsTest, PopupsMessagesAndTooltipsTakeTheThemeFont)
{
    QMenu menu;
    QMessageBox message;
    QListView list;
    QHeaderView header(Qt::Horizontal);
    QComboBox dropDown;
    QCalendarWidget calendar;
    for (const QWidget* widget : std::initializer_list<const QWidget*>{
             &menu, &message, &list, &header, dropDown.view(), &calendar}) {
        EXPECT_EQ(widgetsInOtherFonts(*widget), QStringList());
    }
    EXPECT_EQ(QFontInfo(QToolTip::font()).family(), FontPalette::family);
}
