/*
 * Shows a calendar that only accepts days between two bounds, with the proposed day selected at
 * the start. Days beyond either bound are drawn in a darker divider colour. Cancel rejects the
 * dialog and OK accepts it. The caller reads chosenDate() after the dialog is accepted, because
 * the calendar stays alive until the dialog is deleted.
 */
#include "features/report/view/report_date_dialog.h"

#include "shared/ui/app_colors.h"
#include "shared/ui/app_theme.h"
#include "shared/ui/dialog_parts.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

ReportDateDialog::ReportDateDialog(QDate proposed, QDate firstDate, QDate lastDate, QWidget* parent)
    : QDialog(parent)
    , _calendar(new QCalendarWidget(this))
{
    const QString title = QStringLiteral("Select date");
    setObjectName(QStringLiteral("reportDateDialog"));
    setWindowTitle(title);

    _calendar->setObjectName(QStringLiteral("reportDateCalendar"));
    // The range is set before the selection, so the proposed day is checked against the bounds
    // that are already in force.
    _calendar->setDateRange(firstDate, lastDate);
    _calendar->setSelectedDate(proposed);
    AppTheme::styleDatePicker(_calendar);
    // This must come after setDateRange, because it formats days relative to the same bounds the
    // calendar enforces.
    _greyOutDaysOutside(firstDate, lastDate);

    QPushButton* cancel =
        DialogParts::textButton(QStringLiteral("Cancel"), QStringLiteral("reportDateCancel"), this);
    QPushButton* ok = DialogParts::actionButton(QStringLiteral("OK"),
                                                QStringLiteral("reportDateOk"), false, this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addWidget(DialogParts::title(title, this));
    layout->addWidget(_calendar);
    layout->addLayout(DialogParts::answerRow(cancel, ok));
}

void ReportDateDialog::_greyOutDaysOutside(QDate firstDate, QDate lastDate)
{
    // Qt refuses the days outside the range but draws them like the others. A month page shows
    // at most six weeks, so these are all the outside days it can show.
    constexpr int daysOnAPage = 42;
    QTextCharFormat unavailable;
    unavailable.setForeground(AppColors::divider.darker(125));
    // Each pass formats one day on each side. For example, with a lastDate of 2024-05-31 the loop
    // greys 1 June to 12 July, and with a firstDate of 2024-01-01 it greys the 42 days back to 20
    // November 2023.
    for (int offset = 1; offset <= daysOnAPage; ++offset) {
        _calendar->setDateTextFormat(lastDate.addDays(offset), unavailable);
        _calendar->setDateTextFormat(firstDate.addDays(-offset), unavailable);
    }
}

// This returns the calendar's current selection, which is always inside the range set in the
// constructor.
QDate ReportDateDialog::chosenDate() const { return _calendar->selectedDate(); }
