#pragma once

#include "shared/models/report_models.h"
#include "shared/result/response_result.h"

#include <QCoroTask>
#include <QDate>

// What the reports screen needs: the figures of one day and the two outputs of a range of days
// (both ends included). None of the operations throws; failures come back as results carrying
// the text to show.
class ReportsRepository {
public:
    virtual ~ReportsRepository() = default;

    virtual ResponseResult<SalesSummaryModel> getSalesSummary(QDate date) = 0;
    virtual ResponseResult<QList<TopSellingProductModel>> getTopSellingProducts(QDate date) = 0;
    virtual ResponseResult<QList<WeeklySalesDataModel>> getWeeklySalesChart(QDate date) = 0;
    // The day's revenue by how it was paid (ReportHelper::getPaymentTotals).
    virtual ResponseResult<QList<PaymentTotalModel>> getPaymentTotals(QDate date) = 0;
    // Writes the PDF report, offers it to the print dialog and opens it when the platform can;
    // gives the file's path once it is stored.
    virtual QCoro::Task<ResponseResult<QString>> downloadSalesReport(QDate startDate,
                                                                     QDate endDate) = 0;
    // Prints the report of the range on the receipt printer.
    virtual QCoro::Task<ResponseResult<bool>> printSalesReport(QDate startDate, QDate endDate) = 0;
};
