/*
 * Declares the report service that fulfils the ReportsRepository interface by holding shared
 * handles to a sales helper, a report helper, a PDF generator, a print service and a read-only
 * clock. The constructor takes those five collaborators, and they are kept for the service's
 * lifetime. Four queries answer synchronously for one date, while the download and print
 * operations span a date range and run as QCoro tasks.
 */
#pragma once

#include "features/report/domain/reports_repository.h"

#include <memory>

class Clock;
class PdfReportGenerator;
class ReportHelper;
class ReportPrintService;
class SalesHelper;

class ReportsService final : public ReportsRepository {
public:
    ReportsService(std::shared_ptr<SalesHelper> sales, std::shared_ptr<ReportHelper> reports,
                   std::shared_ptr<PdfReportGenerator> pdf,
                   std::shared_ptr<ReportPrintService> printer, std::shared_ptr<const Clock> clock);

    ResponseResult<SalesSummaryModel> getSalesSummary(QDate date) override;
    ResponseResult<QList<TopSellingProductModel>> getTopSellingProducts(QDate date) override;
    ResponseResult<QList<WeeklySalesDataModel>> getWeeklySalesChart(QDate date) override;
    ResponseResult<QList<PaymentTotalModel>> getPaymentTotals(QDate date) override;
    /* These two return QCoro tasks, so callers await them rather than reading a result straight
       away, unlike the four date queries above. */
    QCoro::Task<ResponseResult<QString>> downloadSalesReport(QDate startDate,
                                                             QDate endDate) override;
    QCoro::Task<ResponseResult<bool>> printSalesReport(QDate startDate, QDate endDate) override;

private:
    std::shared_ptr<SalesHelper> _sales;
    std::shared_ptr<ReportHelper> _reports;
    std::shared_ptr<PdfReportGenerator> _pdf;
    std::shared_ptr<ReportPrintService> _printer;
    std::shared_ptr<const Clock> _clock;
};
