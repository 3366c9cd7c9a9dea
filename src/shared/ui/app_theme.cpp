/*
 * Builds and installs the application's look: bundled fonts, the Fusion style, a palette from
 * AppColors, a default font and one style sheet. install loads the fonts once per run, then sets
 * the style, palette and font, and finally the style sheet, whose sizes come from pointSizeFor at
 * that moment. setInvalid and styleDatePicker act on single widgets afterwards. The first flips
 * the property that the sheet's invalid rules match; the second sets what the sheet does not reach
 * in the calendar.
 */
#include "shared/ui/app_theme.h"

#include "shared/ui/app_colors.h"
#include "shared/ui/app_media_query.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/machine_font_copies.h"
#include "shared/ui/material_glyph.h"
#include "shared/ui/responsive.h"
#include "shared/ui/ui_logging.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFontDatabase>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QToolButton>

#include <utility>

namespace {

// Style sheets take pictures from files only, so the drop-down chevron is drawn from the glyph
// font into a folder of this run (removed at exit). Empty when it cannot be written.
QString dropDownArrowFile()
{
    constexpr char32_t expandMore = 0xE5CF;
    // Static, so the folder and the file in it last until the program exits; later calls write the
    // same file again.
    static const QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("expand_more.png"));
    // An empty return makes _styleSheet leave out the drop-down rules and keep Qt's own arrow.
    if (!folder.isValid() ||
        !MaterialGlyph::icon(expandMore, AppColors::greyText, 24).pixmap(24).save(path)) {
        qCWarning(lcUi) << "cannot write the drop-down arrow to" << path;
        return {};
    }
    return path;
}

} // namespace

QStringList AppTheme::bundledFontFiles()
{
    return {
        QStringLiteral(":/fonts/Manrope-Regular.ttf"),
        QStringLiteral(":/fonts/Manrope-Medium.ttf"),
        QStringLiteral(":/fonts/Manrope-SemiBold.ttf"),
        QStringLiteral(":/fonts/Manrope-Bold.ttf"),
        QStringLiteral(":/fonts/Manrope-ExtraBold.ttf"),
        QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"),
    };
}

bool AppTheme::loadFonts(const QStringList& fontFiles)
{
    bool allLoaded = true;
    // Every file is tried even after a failure, so the log names each one that could not be
    // loaded; addApplicationFont returns -1 for those.
    for (const QString& file : fontFiles) {
        if (QFontDatabase::addApplicationFont(file) < 0) {
            qCCritical(lcUi) << "cannot load font" << file;
            allLoaded = false;
        }
    }
    return allLoaded;
}

QPalette AppTheme::palette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, AppColors::pageBackground);
    palette.setColor(QPalette::WindowText, AppColors::darkText);
    palette.setColor(QPalette::Base, AppColors::surface);
    palette.setColor(QPalette::AlternateBase, AppColors::pageBackground);
    palette.setColor(QPalette::Text, AppColors::darkText);
    palette.setColor(QPalette::Button, AppColors::surface);
    palette.setColor(QPalette::ButtonText, AppColors::darkText);
    palette.setColor(QPalette::BrightText, AppColors::surface);
    palette.setColor(QPalette::Highlight, AppColors::primary);
    palette.setColor(QPalette::HighlightedText, AppColors::surface);
    palette.setColor(QPalette::PlaceholderText, AppColors::greyText);
    palette.setColor(QPalette::Link, AppColors::primary);
    palette.setColor(QPalette::ToolTipBase, AppColors::darkText);
    palette.setColor(QPalette::ToolTipText, AppColors::surface);
    // Only these three roles turn grey when disabled; the roles set above apply to every colour
    // group.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, AppColors::greyText);
    }
    return palette;
}

void AppTheme::install(QApplication& app)
{
    // The theme's families come from the program itself, never from the machine's fonts, so the
    // screens look and measure the same on every machine. A failure is logged by loadFonts.
    static const bool fontsLoaded = [] {
        // The machine's copies of both families are set aside before the bundled files are
        // registered. A failure only warns, and the bundled fonts are still loaded.
        if (!setAsideMachineFontCopies({FontPalette::family, MaterialGlyph::fontFamily})) {
            qCWarning(lcUi) << "the machine's copies of the theme's fonts may be used";
        }
        return loadFonts();
    }();
    Q_UNUSED(fontsLoaded);
    // Fusion draws the same on every platform, so the shop's screens look the same everywhere.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(palette());
    QApplication::setFont(FontPalette::body14(nullptr).font);
    // The value of FontPalette::rs becomes the sheet's sizeFactor; the arrow file is written at
    // this point.
    app.setStyleSheet(_styleSheet(FontPalette::rs(nullptr, 1.0), dropDownArrowFile()));
}

void AppTheme::setInvalid(QWidget* input, bool invalid)
{
    // Returns early when nothing changed, so validating the same value again costs no re-polish.
    if (input->property("invalid").toBool() == invalid) {
        return;
    }
    input->setProperty("invalid", invalid);
    // Property selectors are matched when a widget is polished, so polish it again.
    input->style()->unpolish(input);
    input->style()->polish(input);
    // Repaints the input with the outline of its new state.
    input->update();
}

void AppTheme::styleDatePicker(QCalendarWidget* calendar)
{
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Qt's month arrows are green pictures; white chevrons suit the primary header.
    // chevron_left and chevron_right
    // They have no text, so assistive technology needs their names.
    const struct {
        const char* objectName;
        char32_t glyph;
        const char* name;
    } arrows[] = {{"qt_calendar_prevmonth", 0xE5CB, "Previous month"},
                  {"qt_calendar_nextmonth", 0xE5CC, "Next month"}};
    for (const auto& arrow : arrows) {
        // The buttons are found by Qt's object names; when one is not found, that arrow is left as
        // Qt draws it.
        if (auto* button =
                calendar->findChild<QToolButton*>(QString::fromLatin1(arrow.objectName))) {
            // White icons at 24 px, on the primary-coloured navigation bar that the sheet gives
            // the calendar.
            button->setIcon(MaterialGlyph::icon(arrow.glyph, AppColors::surface, 24));
            button->setAccessibleName(QString::fromLatin1(arrow.name));
        }
    }

    QTextCharFormat weekdayNames;
    const TextStyle label = FontPalette::label12(calendar);
    weekdayNames.setFont(label.font);
    weekdayNames.setForeground(label.color);
    calendar->setHeaderTextFormat(weekdayNames);

    QTextCharFormat days;
    const TextStyle body = FontPalette::body14(calendar);
    days.setFont(body.font);
    days.setForeground(body.color);
    // Qt::Monday is 1 and Qt::Sunday is 7, so all seven days get the same format and the weekend
    // loses Qt's own weekend colour.
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
        calendar->setWeekdayTextFormat(static_cast<Qt::DayOfWeek>(day), days);
    }
}

QString AppTheme::_styleSheet(double sizeFactor, const QString& dropDownArrowFile)
{
    // With sizeFactor 1.0 on a 96 dpi screen the text scale is 1.0, so 14 px becomes 14 × 72 / 96
    // = 10.50 and the sheet reads '10.50pt'. At 120 dpi the scale 1.25 clamps to 1.1, which gives
    // 14 × 1.1 × 72 / 120 = 9.24pt.
    const auto points = [sizeFactor](double logicalPixels) {
        return QString::number(AppMediaQuery::pointSizeFor(logicalPixels * sizeFactor), 'f', 2) +
               QStringLiteral("pt");
    };
    const auto hex = [](const QColor& color) { return color.name(QColor::HexRgb); };
    const QColor& disabled = AppColors::primary;
    // The primary colour at 38 percent opacity, in the same rgba form as AppColors::cssRgba.
    const QString disabledButton = QStringLiteral("rgba(%1, %2, %3, 38%)")
                                       .arg(disabled.red())
                                       .arg(disabled.green())
                                       .arg(disabled.blue());

    // Qt draws borders in whole pixels: the focused outline is 2 wide, and the padding shrinks by
    // the extra pixel so the text does not move when the focus arrives.
    // Without its picture, a styled drop-down button would show no arrow at all; Qt's own stays.
    const QString dropDown =
        dropDownArrowFile.isEmpty()
            ? QString()
            : QStringLiteral(
                  "QComboBox::drop-down { border: none; width: 36px; }\n"
                  "QComboBox::down-arrow { image: url(%1); width: 24px; height: 24px; }\n")
                  .arg(dropDownArrowFile);

    // The dropDown rules go ahead of the rest, and they are empty when there is no arrow file.
    // Placeholders are replaced in order: %primaryHover must go before %primary, or replacing
    // %primary would leave 'Hover' behind in the hover rule.
    return dropDown +
           QStringLiteral(R"(
QDialog { background: %surface; }
QWidget#pageTopBar { background: %surface; border: none; }
QWidget#pageTopBar QToolButton { color: %primary; background: transparent; border: none; }
QFrame[card="true"] { background: %surface; border: 1px solid %outline; border-radius: 16px; }

QLineEdit, QPlainTextEdit, QTextEdit, QComboBox {
    background: %surface; color: %dark; font-size: %body;
    border: 1px solid %outline; border-radius: 4px; padding: 14px 16px;
    selection-background-color: %primary; selection-color: %surface;
}
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus {
    border: 2px solid %primary; padding: 13px 15px;
}
QLineEdit[invalid="true"], QPlainTextEdit[invalid="true"], QTextEdit[invalid="true"],
QComboBox[invalid="true"] { border: 1px solid %error; padding: 14px 16px; }
QLineEdit[invalid="true"]:focus, QPlainTextEdit[invalid="true"]:focus,
QTextEdit[invalid="true"]:focus, QComboBox[invalid="true"]:focus {
    border: 2px solid %error; padding: 13px 15px;
}

QPushButton {
    background: %primary; color: %surface; font-size: %button; font-weight: 600;
    border: none; border-radius: 14px; padding: 16px 20px;
}
QPushButton:hover { background: %primaryHover; }
QPushButton:pressed { background: %secondary; }
QPushButton:focus { border: 2px solid %secondary; padding: 14px 18px; }
QPushButton:disabled { background: %disabledButton; }

QCalendarWidget { background: %surface; border-radius: 18px; }
QCalendarWidget QWidget#qt_calendar_navigationbar {
    background: %primary; border-top-left-radius: 18px; border-top-right-radius: 18px;
}
QCalendarWidget QToolButton {
    color: %surface; background: transparent; border: none; font-weight: 600; padding: 6px;
}
QCalendarWidget QSpinBox { color: %surface; background: transparent; border: none; }
QCalendarWidget QMenu { background: %surface; color: %dark; }
QCalendarWidget QAbstractItemView {
    background: %surface; color: %dark; border: none; outline: none;
    selection-background-color: %primary; selection-color: %surface;
}
QCalendarWidget QAbstractItemView:disabled { color: %grey; }

QToolTip { background: %dark; color: %surface; border: none; padding: 6px; }
)")
               .replace(QStringLiteral("%surface"), hex(AppColors::surface))
               .replace(QStringLiteral("%primaryHover"), hex(AppColors::primary.lighter(115)))
               .replace(QStringLiteral("%primary"), hex(AppColors::primary))
               .replace(QStringLiteral("%secondary"), hex(AppColors::secondary))
               .replace(QStringLiteral("%outline"), hex(AppColors::outline))
               .replace(QStringLiteral("%error"), hex(AppColors::error))
               .replace(QStringLiteral("%dark"), hex(AppColors::darkText))
               .replace(QStringLiteral("%grey"), hex(AppColors::greyText))
               .replace(QStringLiteral("%disabledButton"), disabledButton)
               .replace(QStringLiteral("%body"), points(14))
               .replace(QStringLiteral("%button"), points(15));
}
