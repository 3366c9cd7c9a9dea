/*
 * Checks AppTheme: the bundled fonts register and resolve at each weight, a missing font file is
 * reported, input outlines change with focus and validity, and raised buttons draw in the primary
 * colour with a light caption at demi-bold weight. The fixture saves the application's style,
 * palette, font and style sheet before it loads the fonts and installs the theme, then sets them
 * back when the test ends. Colours are checked on rendered pixels taken with grab(), compared per
 * channel within a tolerance.
 */
#include "shared/ui/app_colors.h"
#include "shared/ui/app_theme.h"
#include "shared/ui/font_palette.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Installs the theme for one test and gives the application its earlier look back afterwards,
// so other tests in this program are not affected.
class AppThemeTest : public ::testing::Test {
protected:
    // Taken before install() runs, so the destructor can put back the look other tests expect.
    AppThemeTest()
        : _styleName(QApplication::style()->name())
        , _palette(QApplication::palette())
        , _font(QApplication::font())
        , _styleSheet(qApp->styleSheet())
    {
        EXPECT_TRUE(AppTheme::loadFonts());
        AppTheme::install(*qApp);
    }

    ~AppThemeTest() override
    {
        qApp->setStyleSheet(_styleSheet);
        QApplication::setFont(_font);
        QApplication::setPalette(_palette);
        QApplication::setStyle(_styleName);
    }

    // The colour drawn in the middle of the widget's top edge: its outline.
    static QColor topEdgeColour(QWidget& widget)
    {
        // Renders the widget into an image and reads the middle of row 0, where the outline is
        // drawn.
        return widget.grab().toImage().pixelColor(widget.width() / 2, 0);
    }

    static bool near(const QColor& actual, const QColor& expected)
    {
        // Allows 24 per channel for anti-aliasing and blending; alpha is not compared.
        constexpr int tolerance = 24;
        return std::abs(actual.red() - expected.red()) <= tolerance &&
               std::abs(actual.green() - expected.green()) <= tolerance &&
               std::abs(actual.blue() - expected.blue()) <= tolerance;
    }

private:
    QString _styleName;
    QPalette _palette;
    QFont _font;
    QString _styleSheet;
};

} // namespace

TEST(AppThemeFontsTest, BundledFontsAreRegisteredAndMissingOnesReported)
{
    // Runs without the fixture, so fonts are loaded but the theme is not installed.
    ASSERT_TRUE(AppTheme::loadFonts());
    const QStringList families = QFontDatabase::families();
    EXPECT_TRUE(families.contains(QStringLiteral("Manrope")));
    EXPECT_TRUE(families.contains(QStringLiteral("Material Icons")));
    for (const QFont::Weight weight :
         {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold}) {
        // QFontInfo reports the font actually matched, so a fallback family or a substituted
        // weight would fail here.
        const QFontInfo resolved(FontPalette::font(14, weight));
        EXPECT_EQ(resolved.family(), QStringLiteral("Manrope"));
        EXPECT_EQ(resolved.weight(), weight);
    }

    // A list naming a missing resource file makes loadFonts return false.
    EXPECT_FALSE(AppTheme::loadFonts({QStringLiteral(":/fonts/NoSuchFont.ttf")}));
}

TEST_F(AppThemeTest, InputsOutlineFollowsFocusAndValidity)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* idle = new QLineEdit;
    auto* focused = new QLineEdit;
    auto* invalid = new QLineEdit;
    for (QLineEdit* input : {idle, focused, invalid}) {
        input->setFixedWidth(240);
        layout->addWidget(input);
    }
    window.show();
    QApplication::setActiveWindow(&window);
    // The window must really be active, or setFocus below would not give the focused outline.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    focused->setFocus();
    AppTheme::setInvalid(invalid, true);

    EXPECT_TRUE(near(topEdgeColour(*idle), AppColors::outline))
        << topEdgeColour(*idle).name().toStdString();
    // The focused input should draw the primary colour rather than the idle outline.
    EXPECT_TRUE(near(topEdgeColour(*focused), AppColors::primary))
        << topEdgeColour(*focused).name().toStdString();
    EXPECT_TRUE(near(topEdgeColour(*invalid), AppColors::error))
        << topEdgeColour(*invalid).name().toStdString();

    // Clearing the flag must go back to the idle outline colour.
    AppTheme::setInvalid(invalid, false);
    EXPECT_TRUE(near(topEdgeColour(*invalid), AppColors::outline));
}

TEST_F(AppThemeTest, RaisedButtonsArePrimaryWithWhiteText)
{
    QPushButton button(QStringLiteral("Save"));
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    const QImage image = button.grab().toImage();

    // Row 3, in the middle, lies inside the button's fill just below its top edge.
    EXPECT_TRUE(near(image.pixelColor(button.width() / 2, 3), AppColors::primary));
    // The caption sits in the middle; the corners show the window behind the rounded button.
    bool hasWhiteText = false;
    // Insets of 20 px at the sides and 10 px at the top and bottom keep clear of the rounded
    // corners.
    const QRect caption = image.rect().adjusted(20, 10, -20, -10);
    for (int x = caption.left(); x <= caption.right() && !hasWhiteText; ++x) {
        for (int y = caption.top(); y <= caption.bottom() && !hasWhiteText; ++y) {
            // The search stops at the first pixel near the surface colour.
            hasWhiteText = near(image.pixelColor(x, y), AppColors::surface);
        }
    }
    EXPECT_TRUE(hasWhiteText);
    // Checked on QFontInfo, so the weight must actually resolve, not only be requested.
    EXPECT_EQ(QFontInfo(button.font()).weight(), QFont::DemiBold);
}
