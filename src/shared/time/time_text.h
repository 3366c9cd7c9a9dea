#pragma once

#include "shared/time/clock.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

// Text forms of instants as the database and the screens store and show them. Local fields come
// from the C library's local time, so they follow the TZ environment variable.
namespace timetext {

// Local time as "2025-03-07T14:05:09.123", followed by three more digits of microseconds only
// when they are not zero ("2025-03-07T14:05:09.123456").
QString localIso(Instant instant);

// Reads a stored local time back to the millisecond. Finer digits are cut off, never rounded:
// "2025-03-07T23:59:59.999700" stays at 23:59:59.999 on the 7th. None when the text is not a
// date and time.
std::optional<QDateTime> readLocalIso(const QString& text);

// The local calendar date, "2025-03-07": the key of all daily figures.
QString businessDate(Instant instant);
// The same key for a calendar date.
QString businessDate(QDate date);
// The local calendar date of an instant.
QDate localDate(Instant instant);

// Milliseconds since the Unix epoch.
std::int64_t epochMilliseconds(Instant instant);

// The local date and time in a strftime format ("%d/%m/%Y %H:%M"), as printed on tickets.
QString formatLocal(Instant instant, const char* strftimeFormat);

// The decimal text of the microseconds since the Unix epoch: the id of new orders and products.
QString microsecondId(Instant instant);

} // namespace timetext
