#pragma once

#include "features/report/domain/reports_repository.h"

#include <QCoroTimer>
#include <QDeadlineTimer>

#include <chrono>

namespace reportstest {

using namespace std::chrono_literals;

// Both ends of a report's range.
struct DateRange {
    QDate start;
    QDate end;

    bool operator==(const DateRange&) const = default;
};

// Answers as the test sets it and records what it was asked. The two outputs can be held, so a
// test sees the state while they run.
class FakeReportsRepository final : public ReportsRepository {
public:
    ResponseResult<SalesSummaryModel> summary = ResponseResult<SalesSummaryModel>::success({});
    ResponseResult<QList<TopSellingProductModel>> topProducts =
        ResponseResult<QList<TopSellingProductModel>>::success({});
    ResponseResult<QList<WeeklySalesDataModel>> weeklySales =
        ResponseResult<QList<WeeklySalesDataModel>>::success({});
    ResponseResult<QList<PaymentTotalModel>> paymentTotals =
        ResponseResult<QList<PaymentTotalModel>>::success({});
    ResponseResult<QString> download = ResponseResult<QString>::success(QStringLiteral("/r.pdf"));
    ResponseResult<bool> print = ResponseResult<bool>::success(true);
    bool held = false;

    QList<QDate> summaryDays;
    QList<DateRange> downloads;
    QList<DateRange> prints;

    ResponseResult<SalesSummaryModel> getSalesSummary(QDate date) override
    {
        summaryDays.append(date);
        return summary;
    }
    ResponseResult<QList<TopSellingProductModel>> getTopSellingProducts(QDate) override
    {
        return topProducts;
    }
    ResponseResult<QList<WeeklySalesDataModel>> getWeeklySalesChart(QDate) override
    {
        return weeklySales;
    }
    ResponseResult<QList<PaymentTotalModel>> getPaymentTotals(QDate) override
    {
        return paymentTotals;
    }
    QCoro::Task<ResponseResult<QString>> downloadSalesReport(QDate startDate,
                                                             QDate endDate) override
    {
        downloads.append({startDate, endDate});
        co_await _whileHeld();
        // A copy: QCoro moves from what co_return names, and the answer must stay for the next
        // call.
        ResponseResult<QString> answer = download;
        co_return answer;
    }
    QCoro::Task<ResponseResult<bool>> printSalesReport(QDate startDate, QDate endDate) override
    {
        prints.append({startDate, endDate});
        co_await _whileHeld();
        ResponseResult<bool> answer = print;
        co_return answer;
    }

private:
    QCoro::Task<void> _whileHeld()
    {
        const QDeadlineTimer limit(10s);
        while (held && !limit.hasExpired()) {
            co_await QCoro::sleepFor(5ms);
        }
    }
};

} // namespace reportstest
