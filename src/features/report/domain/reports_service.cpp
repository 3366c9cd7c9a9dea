/*
 * Implements ReportsRepository over the sales and report helpers, the PDF generator and the
 * receipt print service. Every failure becomes a failed result and a debug log line. The day
 * queries go through dayQuery and guardedCall. The two outputs build the report model, await their
 * work and catch exceptions themselves. Failures are logged to the lcReports category.
 */
#include "features/report/domain/reports_service.h"

#include "data/helper/report_helper.h"
#include "data/helper/sales_helper.h"
#include "printing/setup/printer_exception.h"
#include "printing/tickets/report_print_service.h"
#include "reporting/pdf_report_generator.h"
#include "shared/result/guarded_call.h"

#include <QLoggingCategory>

#include <exception>

namespace {

Q_LOGGING_CATEGORY(lcReports, "tillora.reports")

QString describe(const std::exception& error) { return QString::fromUtf8(error.what()); }

// The failure goes to the debug log with the operation it ended (C++ exceptions carry no stack).
void logFailure(const char* operation, const QString& text)
{
    qCDebug(lcReports).noquote() << operation << "failed:" << text;
}

// Runs the query through guardedCall, then logs the failure, if any, under the operation's name.
// The result is returned unchanged.
template <typename T, typename Query>
ResponseResult<T> dayQuery(const char* operation, Query&& query)
{
    ResponseResult<T> result = guardedCall<T>(std::forward<Query>(query));
    if (result.isFailure()) {
        logFailure(operation, result.errorMessage());
    }
    return result;
}

} // namespace

ReportsService::ReportsService(std::shared_ptr<SalesHelper> sales,
                               std::shared_ptr<ReportHelper> reports,
                               std::shared_ptr<PdfReportGenerator> pdf,
                               std::shared_ptr<ReportPrintService> printer,
                               std::shared_ptr<const Clock> clock)
    : _sales(std::move(sales))
    , _reports(std::move(reports))
    , _pdf(std::move(pdf))
    , _printer(std::move(printer))
    , _clock(std::move(clock))
{
}

ResponseResult<SalesSummaryModel> ReportsService::getSalesSummary(QDate date)
{
    return dayQuery<SalesSummaryModel>("getSalesSummary",
                                       [&] { return _sales->getSalesSummary(date); });
}

ResponseResult<QList<TopSellingProductModel>> ReportsService::getTopSellingProducts(QDate date)
{
    return dayQuery<QList<TopSellingProductModel>>(
        "getTopSellingProducts", [&] { return _sales->getTopSellingProducts(date); });
}

ResponseResult<QList<WeeklySalesDataModel>> ReportsService::getWeeklySalesChart(QDate date)
{
    return dayQuery<QList<WeeklySalesDataModel>>("getWeeklySalesChart",
                                                 [&] { return _sales->getWeeklySalesChart(date); });
}

ResponseResult<QList<PaymentTotalModel>> ReportsService::getPaymentTotals(QDate date)
{
    // The payment totals take the one day as both start and end of the range.
    return dayQuery<QList<PaymentTotalModel>>(
        "getPaymentTotals", [&] { return _reports->getPaymentTotals(date, date); });
}

QCoro::Task<ResponseResult<QString>> ReportsService::downloadSalesReport(QDate startDate,
                                                                         QDate endDate)
{
    QString failure;
    // The handler only records the message; the log and the failed result follow once the try
    // block is left. Success returns from inside the try.
    try {
        MonthlySalesReportModel report = _reports->buildMonthlyReport(startDate, endDate);
        const QString path = co_await _pdf->generateAndSave(std::move(report));
        co_return ResponseResult<QString>::success(path);
    } catch (const std::exception& error) {
        failure = describe(error);
    }
    logFailure("downloadSalesReport", failure);
    // The result's message is "Failed to generate report: " followed by the exception text.
    co_return ResponseResult<QString>::failure(QStringLiteral("Failed to generate report: ") +
                                               failure);
}

QCoro::Task<ResponseResult<bool>> ReportsService::printSalesReport(QDate startDate, QDate endDate)
{
    // A PrinterException supplies its own Failure, kind included, which is how the bloc can tell a
    // missing printer apart. Any other exception keeps the default kind and gets a prefixed
    // message.
    Failure failure;
    try {
        MonthlySalesReportModel report = _reports->buildMonthlyReport(startDate, endDate);
        // The clock's now is handed to the print service with the range and the report model.
        co_await _printer->printSalesReport(startDate, endDate, _clock->now(), std::move(report));
        co_return ResponseResult<bool>::success(true);
    } catch (const PrinterException& error) {
        failure = error.failure();
    } catch (const std::exception& error) {
        failure.message = QStringLiteral("Failed to print report: ") + describe(error);
    }
    logFailure("printSalesReport", failure.message);
    co_return ResponseResult<bool>::failure(failure);
}
