/*
 * Turns each named style into a font and a colour. The nominal size goes through rs for the
 * window's width, AppMediaQuery::pointSizeFor turns the result into a point size, and apply gives
 * a label that font and colour.
 */
#include "shared/ui/font_palette.h"

#include "shared/ui/app_colors.h"
#include "shared/ui/app_media_query.h"
#include "shared/ui/responsive.h"

#include <QLabel>

double FontPalette::rs(int windowWidth, double size)
{
    // The widest case is checked first. A window 1600 wide turns 14 into 14 × 1.1 = 15.4, and one
    // 2560 wide turns it into 16.8.
    if (windowWidth > Breakpoints::desktopEnd) {
        return size * 1.2;
    }
    if (windowWidth > Breakpoints::tabletEnd) {
        return size * 1.1;
    }
    return size;
}

double FontPalette::rs(const QWidget* context, double size)
{
    // The width is the one Responsive::screenWidth reports for the context widget.
    return rs(Responsive::screenWidth(context), size);
}

QFont FontPalette::font(double logicalPixels, QFont::Weight weight)
{
    QFont result(family);
    result.setPointSizeF(AppMediaQuery::pointSizeFor(logicalPixels));
    result.setWeight(weight);
    return result;
}

TextStyle FontPalette::_style(const QWidget* context, double size, QFont::Weight weight,
                              const QColor& color)
{
    // rs is applied only here, for the named styles; font() takes sizes as given.
    return {font(rs(context, size), weight), color};
}

TextStyle FontPalette::h22w700(const QWidget* context)
{
    return _style(context, 22, QFont::Bold, AppColors::darkText);
}

TextStyle FontPalette::h20w700(const QWidget* context)
{
    return _style(context, 20, QFont::Bold, AppColors::darkText);
}

TextStyle FontPalette::h18w600(const QWidget* context)
{
    return _style(context, 18, QFont::DemiBold, AppColors::darkText);
}

TextStyle FontPalette::h16w600(const QWidget* context)
{
    return _style(context, 16, QFont::DemiBold, AppColors::darkText);
}

TextStyle FontPalette::body14(const QWidget* context)
{
    return _style(context, 14, QFont::Normal, AppColors::darkText);
}

TextStyle FontPalette::body12(const QWidget* context)
{
    return _style(context, 12, QFont::Normal, AppColors::greyText);
}

TextStyle FontPalette::label14(const QWidget* context)
{
    return _style(context, 14, QFont::Medium, AppColors::greyText);
}

TextStyle FontPalette::label12(const QWidget* context)
{
    return _style(context, 12, QFont::Medium, AppColors::greyText);
}

TextStyle FontPalette::button15(const QWidget* context)
{
    // Unlike the other styles, button text takes the surface colour instead of a text colour.
    return _style(context, 15, QFont::DemiBold, AppColors::surface);
}

void FontPalette::apply(QLabel* label, const TextStyle& style)
{
    label->setFont(style.font);
    QPalette palette = label->palette();
    // Both WindowText and Text get the colour, so the label shows it whichever of the two roles it
    // is drawn with.
    palette.setColor(QPalette::WindowText, style.color);
    palette.setColor(QPalette::Text, style.color);
    label->setPalette(palette);
}
