#pragma once

#include <QDate>
#include <QString>

#include <variant>

namespace ReportsEvent {

// Loads today's figures.
struct Started {};
// Loads the selected day again (today when none is selected).
struct Refreshed {};
struct DateChanged {
    QDate date;
};
// Prints the report of the selected day.
struct PrintSalesReport {};
// Writes the PDF report from the selected day up to today.
struct DownloadSalesReport {};
// Writes the PDF report from the selected day up to today, then prints the same range.
struct DownloadAndPrintSalesReport {};

using Any = std::variant<Started, Refreshed, DateChanged, PrintSalesReport, DownloadSalesReport,
                         DownloadAndPrintSalesReport>;

// "ReportsEvent.dateChanged(date: 2026-03-05)" and so on.
// Declared here so that argument-dependent lookup finds it for the event variant.
QString toString(const Any& event);

} // namespace ReportsEvent
