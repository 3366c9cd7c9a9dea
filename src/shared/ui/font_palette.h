#pragma once

#include <QColor>
#include <QFont>

class QLabel;
class QWidget;

struct TextStyle {
    QFont font;
    QColor color;
};

// The type scale of the theme. Every size passes through rs(), so text grows on wide windows, and
// through the clamped text scale of AppMediaQuery. Sizes are computed when a screen is built
// (screens are built afresh on every visit), from the width of the window that decides for the
// context (see Responsive::sizingWindow).
class FontPalette {
public:
    FontPalette() = delete;

    inline static const QString family = QStringLiteral("Manrope");

    // The size multiplier: times 1.2 on windows wider than 1920, times 1.1 on windows wider than
    // 1200, else unchanged.
    static double rs(int windowWidth, double size);
    static double rs(const QWidget* context, double size);

    // Manrope at `logicalPixels` (not multiplied by rs) in `weight`.
    static QFont font(double logicalPixels, QFont::Weight weight = QFont::Normal);

    static TextStyle h22w700(const QWidget* context);
    static TextStyle h20w700(const QWidget* context);
    static TextStyle h18w600(const QWidget* context);
    static TextStyle h16w600(const QWidget* context);
    static TextStyle body14(const QWidget* context);
    static TextStyle body12(const QWidget* context);
    static TextStyle label14(const QWidget* context);
    static TextStyle label12(const QWidget* context);
    static TextStyle button15(const QWidget* context);

    // Gives the label the style's font and text colour.
    static void apply(QLabel* label, const TextStyle& style);

private:
    static TextStyle _style(const QWidget* context, double size, QFont::Weight weight,
                            const QColor& color);
};
