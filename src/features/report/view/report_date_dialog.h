#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

// The calendar for choosing the reports' day, between `firstDate` and `lastDate`, with `proposed`
// chosen at the start. It closes with QDialog::Accepted for "OK"; read chosenDate() then.
class ReportDateDialog final : public QDialog {
    Q_OBJECT

public:
    ReportDateDialog(QDate proposed, QDate firstDate, QDate lastDate, QWidget* parent);

    QDate chosenDate() const;

private:
    void _greyOutDaysOutside(QDate firstDate, QDate lastDate);

    QCalendarWidget* _calendar;
};
