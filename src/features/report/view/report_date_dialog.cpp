#include "features/report/view/report_date_dialog.h"

#include "shared/ui/app_theme.h"
#include "shared/ui/dialog_parts.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ReportDateDialog::ReportDateDialog(QDate proposed, QDate firstDate, QDate lastDate, QWidget* parent)
    : QDialog(parent)
    , _calendar(new QCalendarWidget(this))
{
    const QString title = QStringLiteral("Select date");
    setObjectName(QStringLiteral("reportDateDialog"));
    setWindowTitle(title);

    _calendar->setObjectName(QStringLiteral("reportDateCalendar"));
    _calendar->setDateRange(firstDate, lastDate);
    _calendar->setSelectedDate(proposed);
    AppTheme::styleDatePicker(_calendar);

    QPushButton* cancel =
        DialogParts::textButton(QStringLiteral("Cancel"), QStringLiteral("reportDateCancel"), this);
    QPushButton* ok = DialogParts::actionButton(QStringLiteral("OK"),
                                                QStringLiteral("reportDateOk"), false, this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addWidget(DialogParts::title(title, this));
    layout->addWidget(_calendar);
    layout->addLayout(buttons);
}

QDate ReportDateDialog::chosenDate() const { return _calendar->selectedDate(); }
