#pragma once

#include <QString>

#include <optional>

// Text forms of real numbers used on screens, tickets, reports and in the settings store.
namespace numbertext {

// The shortest decimal text that reads back as the same double ("12.5", "0.1", "1e+21").
QString shortest(double value);

// Shortest form, with ".0" kept on whole numbers: 18 gives "18.0", 12.5 gives "12.5".
QString shortestWithPoint(double value);

// A whole number without a decimal point ("18"), anything else in its shortest form ("12.5").
QString wholeOrShortest(double value);

// Parses a number typed by a person or stored as text. Surrounding blanks are ignored; "inf",
// "nan" and anything that is not entirely a finite decimal number give nothing.
std::optional<double> parseFinite(const QString& text);

} // namespace numbertext
