/*
 * Turns Instant values into the local date and time texts, numbers and ids the program stores and
 * shows, and reads stored local times back. Each local field goes through localFields, which
 * splits an instant into whole seconds for localtime_r and a leftover count of microseconds.
 * twoDigits and dateText then build the zero-padded pieces that localIso and businessDate share.
 */
#include "shared/time/time_text.h"

#include <QRegularExpression>

#include <array>
#include <ctime>
#include <stdexcept>

namespace timetext {
namespace {

struct LocalFields {
    std::tm calendar{};
    int microseconds = 0;
};

LocalFields localFields(Instant instant)
{
    using namespace std::chrono;
    // Flooring keeps the leftover non-negative before the epoch: an instant 1.5 s before it floors
    // to -2 s, which leaves 500000 µs.
    const auto seconds = floor<std::chrono::seconds>(instant);
    const std::time_t time = system_clock::to_time_t(seconds);
    LocalFields fields;
    // localtime_r writes into the caller's tm, and a null result is thrown rather than passed on
    // as zeroed fields.
    if (localtime_r(&time, &fields.calendar) == nullptr) {
        throw std::runtime_error("The local time of an instant could not be computed");
    }
    fields.microseconds = static_cast<int>((instant - seconds).count());
    return fields;
}

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

QString dateText(const std::tm& calendar)
{
    return QStringLiteral("%1-%2-%3")
        .arg(calendar.tm_year + 1900)
        .arg(twoDigits(calendar.tm_mon + 1), twoDigits(calendar.tm_mday));
}

} // namespace

QString localIso(Instant instant)
{
    const LocalFields fields = localFields(instant);
    // 123456 µs gives 123 ms and a rest of 456, so the text ends '.123456'; 123000 µs gives a rest
    // of 0, so it ends '.123'.
    const int milliseconds = fields.microseconds / 1000;
    const int microsecondRest = fields.microseconds % 1000;
    QString text = QStringLiteral("%1T%2:%3:%4.%5")
                       .arg(dateText(fields.calendar), twoDigits(fields.calendar.tm_hour),
                            twoDigits(fields.calendar.tm_min), twoDigits(fields.calendar.tm_sec))
                       .arg(milliseconds, 3, 10, QLatin1Char('0'));
    if (microsecondRest != 0) {
        text += QStringLiteral("%1").arg(microsecondRest, 3, 10, QLatin1Char('0'));
    }
    return text;
}

std::optional<QDateTime> readLocalIso(const QString& text)
{
    // Qt rounds a fraction to the nearest millisecond, which can carry a time into the next
    // minute or day; cutting the digits after the third keeps it where it was stored.
    static const QRegularExpression finerThanMilliseconds(QStringLiteral("([.,]\\d{3})\\d+"));
    QString milliseconds = text;
    // The capture keeps the separator and the first three digits.
    milliseconds.replace(finerThanMilliseconds, QStringLiteral("\\1"));
    QDateTime read = QDateTime::fromString(milliseconds, Qt::ISODateWithMs);
    if (!read.isValid()) {
        return std::nullopt;
    }
    return read;
}

QString businessDate(Instant instant) { return dateText(localFields(instant).calendar); }

QString businessDate(QDate date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QDate localDate(Instant instant)
{
    const std::tm calendar = localFields(instant).calendar;
    return {calendar.tm_year + 1900, calendar.tm_mon + 1, calendar.tm_mday};
}

QString formatLocal(Instant instant, const char* strftimeFormat)
{
    const LocalFields fields = localFields(instant);
    std::array<char, 64> text{};
    // strftime returns 0 when the text and its terminator do not fit in 64 bytes, and that gives
    // an empty string.
    const std::size_t length =
        std::strftime(text.data(), text.size(), strftimeFormat, &fields.calendar);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(length));
}

std::int64_t epochMilliseconds(Instant instant)
{
    return std::chrono::floor<std::chrono::milliseconds>(instant).time_since_epoch().count();
}

QString microsecondId(Instant instant)
{
    return QString::number(instant.time_since_epoch().count());
}

} // namespace timetext
