#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Dates and times as the screens, the PDF report and the tickets show them.
namespace datetext {
// "05/03/2026"
QString dayMonthYear(QDate date);
// "9:05 AM", "12:30 PM": the hour without a leading zero, 0 and 12 both as 12.
QString twelveHourTime(QTime time);
} // namespace datetext
