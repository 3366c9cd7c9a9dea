/*
 * Turns ReportsEvent variants into ReportsState changes and one-off ReportsNotice effects. Day
 * figures load synchronously from the repository, and a load emits a loading state followed by a
 * result state. The three outputs run as coroutines through run(). Each is bracketed by
 * _startOutput, which raises its flags before the await, and _finishOutput, which clears them and
 * then emits the notice. toString gives a text form of each event.
 */
#include "features/report/bloc/reports_bloc.h"

#include "features/report/domain/reports_repository.h"
#include "shared/bloc/overloaded.h"
#include "shared/time/time_text.h"

#include <QDir>

QString ReportsEvent::toString(const Any& event)
{
    return std::visit(
        Overloaded{
            [](const Started&) { return QStringLiteral("ReportsEvent.started()"); },
            [](const Refreshed&) { return QStringLiteral("ReportsEvent.refreshed()"); },
            [](const DateChanged& e) {
                return QStringLiteral("ReportsEvent.dateChanged(date: %1)")
                    .arg(e.date.toString(Qt::ISODate));
            },
            [](const PrintSalesReport&) {
                return QStringLiteral("ReportsEvent.printSalesReport()");
            },
            [](const DownloadSalesReport&) {
                return QStringLiteral("ReportsEvent.downloadSalesReport()");
            },
            [](const DownloadAndPrintSalesReport&) {
                return QStringLiteral("ReportsEvent.downloadAndPrintSalesReport()");
            },
        },
        event);
}

ReportsBloc::ReportsBloc(std::shared_ptr<ReportsRepository> repository,
                         std::shared_ptr<const Clock> clock, QObject* parent)
    : Bloc(ReportsState{}, parent)
    , _repository(std::move(repository))
    , _clock(std::move(clock))
{
}

// Converts the injected clock's now to a local calendar date.
QDate ReportsBloc::today() const { return timetext::localDate(_clock->now()); }

QDate ReportsBloc::_selectedDay() const { return state().selectedDate.value_or(today()); }

void ReportsBloc::_onEvent(ReportsEvent::Any event)
{
    using namespace ReportsEvent;
    std::visit(
        Overloaded{
            [this](const Started&) { _loadReportData(today()); },
            [this](const Refreshed&) { _loadReportData(_selectedDay()); },
            [this](const DateChanged& e) { _loadReportData(e.date); },
            [this](const PrintSalesReport&) { run(_onPrintSalesReport()); },
            [this](const DownloadSalesReport&) { run(_onDownloadSalesReport()); },
            [this](const DownloadAndPrintSalesReport&) { run(_onDownloadAndPrintSalesReport()); },
        },
        event);
}

void ReportsBloc::_loadReportData(QDate date)
{
    // The previous figures stay on show while the new ones load, and when they fail.
    ReportsState loading = state();
    loading.status = ApiFetchStatus::loading;
    // Set before loading, so _selectedDay returns this date from here on.
    loading.selectedDate = date;
    emitState(loading);

    // The four queries run one after another, and all four run even if an earlier one failed.
    const auto summary = _repository->getSalesSummary(date);
    const auto topProducts = _repository->getTopSellingProducts(date);
    const auto weeklySales = _repository->getWeeklySalesChart(date);
    const auto paymentTotals = _repository->getPaymentTotals(date);

    // Starts from the loading state just emitted, which carries the new date.
    ReportsState loaded = state();
    if (summary.isSuccess() && topProducts.isSuccess() && weeklySales.isSuccess() &&
        paymentTotals.isSuccess()) {
        loaded.salesSummary = summary.value();
        loaded.topProducts = topProducts.value();
        loaded.weeklySales = weeklySales.value();
        loaded.paymentTotals = paymentTotals.value();
        // With no top products and 0 orders the day is empty; 3 orders make it a success even with
        // an empty top list.
        const bool hasSales = !topProducts.value().isEmpty() || summary.value().orderCount != 0;
        loaded.status = hasSales ? ApiFetchStatus::success : ApiFetchStatus::empty;
    } else {
        QString error;
        // Takes the first non-empty message, in the order summary, top products, weekly sales,
        // payment totals. If none has a message, the generic text is used.
        for (const QString& candidate :
             {summary.isFailure() ? summary.errorMessage() : QString(),
              topProducts.isFailure() ? topProducts.errorMessage() : QString(),
              weeklySales.isFailure() ? weeklySales.errorMessage() : QString(),
              paymentTotals.isFailure() ? paymentTotals.errorMessage() : QString()}) {
            if (!candidate.isEmpty()) {
                error = candidate;
                break;
            }
        }
        loaded.status = ApiFetchStatus::failure;
        // The failure state keeps the previous figures and is emitted before the notice.
        emitState(loaded);
        emitEffect({.failure = Failure{FailureKind::general,
                                       error.isEmpty() ? QStringLiteral("Failed to load reports")
                                                       : error}});
        return;
    }
    emitState(loaded);
}

void ReportsBloc::_startOutput(bool downloading, bool printing)
{
    ReportsState working = state();
    // OR, so a flag already raised stays raised. A print started during a download leaves both
    // flags true.
    working.isDownloading = working.isDownloading || downloading;
    working.isPrintingReport = working.isPrintingReport || printing;
    emitState(working);
}

void ReportsBloc::_finishOutput(std::optional<Failure> failure,
                                std::optional<QString> successMessage)
{
    ReportsState done = state();
    // Both flags are cleared whichever output finished, and the state goes out before the notice.
    done.isDownloading = false;
    done.isPrintingReport = false;
    emitState(done);
    emitEffect({.success = std::move(successMessage), .failure = std::move(failure)});
}

QCoro::Task<void> ReportsBloc::_onPrintSalesReport()
{
    _startOutput(false, true);

    const QDate day = _selectedDay();
    // A printed report covers the selected day alone, as both start and end.
    const ResponseResult<bool> printed =
        co_await guarded(_repository->printSalesReport(day, day));
    if (printed.isSuccess()) {
        _finishOutput(std::nullopt, QStringLiteral("Report sent to printer"));
    } else {
        _finishOutput(printed.failureOr(QStringLiteral("Failed to print report")),
                      std::nullopt);
    }
}

QCoro::Task<void> ReportsBloc::_onDownloadSalesReport()
{
    _startOutput(true, false);

    // The PDF runs from the selected day up to today.
    const ResponseResult<QString> saved =
        co_await guarded(_repository->downloadSalesReport(_selectedDay(), today()));
    if (saved.isSuccess()) {
        _finishOutput(std::nullopt, _savedNotice(saved.value()));
    } else {
        _finishOutput(saved.failureOr(QStringLiteral("Failed to generate report")),
                      std::nullopt);
    }
}

QCoro::Task<void> ReportsBloc::_onDownloadAndPrintSalesReport()
{
    _startOutput(true, true);

    const QDate start = _selectedDay();
    const QDate end = today();
    const ResponseResult<QString> saved =
        co_await guarded(_repository->downloadSalesReport(start, end));
    // A failed PDF ends the task, so nothing is printed.
    if (saved.isFailure()) {
        _finishOutput(saved.failureOr(QStringLiteral("Failed to generate report")),
                      std::nullopt);
        co_return;
    }

    const QString savedNotice = _savedNotice(saved.value());
    const ResponseResult<bool> printed =
        co_await guarded(_repository->printSalesReport(start, end));
    if (printed.isSuccess()) {
        _finishOutput(std::nullopt, savedNotice + QStringLiteral(" and printed"));
        co_return;
    }
    // A shop without a receipt printer still gets its PDF as a plain success.
    std::optional<Failure> failure;
    // A missing printer leaves `failure` empty, so the notice carries only the saved path. Any
    // other print error sends one notice with both the saved path and the failure.
    if (printed.errorKind() != FailureKind::noPrinterSelected) {
        failure = Failure{printed.errorKind(),
                          QStringLiteral("Printing failed: ") +
                              printed.errorMessageOr(QStringLiteral("Unknown error"))};
    }
    _finishOutput(failure, savedNotice);
}

QString ReportsBloc::_savedNotice(const QString& path)
{
    // Converts separators to the platform's own, so on Windows "/" becomes "\".
    return QStringLiteral("Report saved to ") + QDir::toNativeSeparators(path);
}
