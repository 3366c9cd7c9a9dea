#pragma once

#include <QStringList>

class QApplication;
class QCalendarWidget;
class QPalette;
class QWidget;

// The light theme: Manrope everywhere, the colours of AppColors, and one application style sheet
// for the top bar, cards, inputs, raised buttons and the date picker.
//
// Widgets take part through names and properties:
//   - the top bar of a page is objectName "pageTopBar" (ResponsivePageScaffold sets it);
//   - a card is a QFrame with the property card = true;
//   - an input shows its invalid state through the property invalid (see setInvalid).
class AppTheme {
public:
    AppTheme() = delete;

    // The fonts compiled into the program.
    static QStringList bundledFontFiles();

    // Registers the given font files with the application. Returns false, and logs which file,
    // when one cannot be loaded; the program then falls back to the system's fonts.
    [[nodiscard]] static bool loadFonts(const QStringList& fontFiles = bundledFontFiles());

    // Loads the bundled fonts (once per run) and installs the style, palette, default font and
    // style sheet. Control text (buttons, inputs) is sized for the primary screen at this moment.
    static void install(QApplication& app);

    static QPalette palette();

    // Marks an input as holding an invalid value (error-coloured outline) or not.
    static void setInvalid(QWidget* input, bool invalid);

    // Weekday names in label12 and days in body14; the colours come from the style sheet.
    static void styleDatePicker(QCalendarWidget* calendar);

private:
    static QString _styleSheet(double sizeFactor, const QString& dropDownArrowFile);
};
