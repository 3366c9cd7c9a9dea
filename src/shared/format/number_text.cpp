/*
 * Converts doubles to and from text with std::to_chars and std::from_chars; shortest is the base
 * of both other formatters.
 */
#include "shared/format/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace numbertext {

QString shortest(double value)
{
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    Q_ASSERT(error == std::errc());
    return QString::fromLatin1(buffer.data(), static_cast<qsizetype>(end - buffer.data()));
}

namespace {

bool isWhole(double value) { return std::isfinite(value) && std::trunc(value) == value; }

} // namespace

QString shortestWithPoint(double value)
{
    QString text = shortest(value);
    // Exponent forms such as 1e+21 stay as they are, since appending ".0" would give 1e+21.0.
    if (isWhole(value) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

QString wholeOrShortest(double value)
{
    // Below 1e15 a whole value fits a qint64 exactly, so 18.0 prints as 18; larger ones fall back
    // to shortest.
    if (isWhole(value) && std::fabs(value) < 1e15) {
        return QString::number(static_cast<qint64>(value));
    }
    return shortest(value);
}

std::optional<double> parseFinite(const QString& text)
{
    const QByteArray latin = text.trimmed().toLatin1();
    if (latin.isEmpty()) {
        return std::nullopt;
    }
    const char* begin = latin.constData();
    const char* end = begin + latin.size();
    // std::from_chars accepts a leading minus but not a plus, so the plus is skipped here.
    if (*begin == '+') {
        ++begin;
    }
    double value = 0;
    const auto [parsedEnd, error] = std::from_chars(begin, end, value);
    // Trailing characters, out-of-range values, and the inf or nan that from_chars accepts all
    // give nothing.
    if (error != std::errc() || parsedEnd != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace numbertext
