// Dates and times on screen follow English (United States) whatever the machine's language: the
// report's date picker (names, first day of the week) and the printer screen's last scan time.

#include "composition/app_locale.h"
#include "features/printer_setup/bloc/printer_state.h"
#include "features/printer_setup/view/printer_setup_toolbar.h"
#include "features/report/view/report_date_dialog.h"
#include "support/scoped_time_zone.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono;

namespace {

struct ShownDates {
    Qt::DayOfWeek firstDayOfWeek;
    QString firstWeekdayName;
    QString monthName;
    QString lastScan;
};

// What the two screens show for 5 March 2026 and a scan at 14:05:09 local time.
ShownDates shownDates()
{
    ReportDateDialog dialog(QDate(2026, 3, 5), QDate(2025, 1, 1), QDate(2026, 3, 6), nullptr);
    auto* calendar = dialog.findChild<QCalendarWidget*>(QStringLiteral("reportDateCalendar"));
    auto* days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));

    const ScopedTimeZone zone("UTC");
    PrinterSetupToolbar toolbar;
    PrinterState scanned;
    scanned.scanStatus = QStringLiteral("1 printer found");
    scanned.lastScanAt = Instant(sys_days(year(2026) / March / 5) + 14h + 5min + 9s);
    toolbar.render(scanned, {PrinterKind::network});
    const QString status =
        toolbar.findChild<QLabel*>(QStringLiteral("printerScanStatus"))->toolTip();

    return {calendar->firstDayOfWeek(), days->model()->index(0, 0).data().toString(), month->text(),
            status.section(QStringLiteral(" | "), 1)};
}

} // namespace

TEST(AppLocaleTest, ScreensShowUnitedStatesDatesAndTimes)
{
    const auto check = [](const ShownDates& shown) {
        EXPECT_EQ(shown.firstDayOfWeek, Qt::Sunday);
        EXPECT_EQ(shown.firstWeekdayName, "Sun");
        EXPECT_EQ(shown.monthName, "March");
        EXPECT_EQ(shown.lastScan, "Last scan 2:05 PM");
    };
    {
        SCOPED_TRACE("as the test program starts, like the program itself");
        check(shownDates());
    }
    {
        SCOPED_TRACE("on a machine set to German");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        installAppLocale();
        check(shownDates());
    }
}
