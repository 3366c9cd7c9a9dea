#pragma once

#include "features/report/bloc/reports_event.h"
#include "features/report/bloc/reports_notice.h"
#include "features/report/bloc/reports_state.h"
#include "shared/bloc/bloc.h"

#include <memory>

class Clock;
class ReportsRepository;

// The reports screen: one day's figures, and the PDF and printed reports. The day figures follow
// the selected date; the PDF covers the selected date up to today; the printed report alone
// covers the selected date only. Each outcome is told once.
class ReportsBloc final : public Bloc<ReportsState, ReportsEvent::Any, ReportsNotice> {
    Q_OBJECT

public:
    ReportsBloc(std::shared_ptr<ReportsRepository> repository, std::shared_ptr<const Clock> clock,
                QObject* parent = nullptr);

    // The local calendar date of the clock's now.
    QDate today() const;

private:
    void _onEvent(ReportsEvent::Any event) override;

    void _loadReportData(QDate date);
    // The selected day, or today when none is selected.
    QDate _selectedDay() const;
    // Both flags off on the state current at that moment, then the outcome told.
    // Marks the outputs that start as running.
    void _startOutput(bool downloading, bool printing);
    void _finishOutput(std::optional<Failure> failure, std::optional<QString> successMessage);

    // Names the stored PDF: a till often has no viewer to show it, so the user learns where it is.
    static QString _savedNotice(const QString& path);

    QCoro::Task<void> _onPrintSalesReport();
    QCoro::Task<void> _onDownloadSalesReport();
    QCoro::Task<void> _onDownloadAndPrintSalesReport();

    std::shared_ptr<ReportsRepository> _repository;
    std::shared_ptr<const Clock> _clock;
};
