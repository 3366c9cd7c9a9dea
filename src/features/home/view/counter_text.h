#pragma once

#include "shared/format/money.h"
#include "shared/format/number_text.h"

#include <QString>

// How the counter writes money: "₹ " and two decimals for amounts ("₹ 118.00"), and catalogue
// prices without needless decimals ("₹ 120", "₹ 99.5").
namespace CounterText {
inline QString amount(double value) { return QStringLiteral("₹ ") + money::twoDecimals(value); }
inline QString price(double value)
{
    return QStringLiteral("₹ ") + numbertext::wholeOrShortest(value);
}
} // namespace CounterText

// Glyphs of the bundled Material Icons font drawn on the counter, beside those in MaterialGlyph.
namespace CounterGlyph {
inline constexpr char32_t pointOfSale = 0xF17E;
inline constexpr char32_t barcodeScanner = 0xF206;
inline constexpr char32_t settings = 0xE8B8;
inline constexpr char32_t cart = 0xE8CC;
inline constexpr char32_t close = 0xE5CD;
inline constexpr char32_t minus = 0xE15B;
inline constexpr char32_t printer = 0xE8AD;
inline constexpr char32_t deleteOutline = 0xE92E;
} // namespace CounterGlyph
