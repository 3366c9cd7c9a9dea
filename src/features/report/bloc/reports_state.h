#pragma once

#include "shared/models/report_models.h"
#include "shared/result/api_fetch_status.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

struct ReportsState {
    ApiFetchStatus status = ApiFetchStatus::idle;
    // The day on show; a calendar date, so the time of day never matters.
    std::optional<QDate> selectedDate;
    std::optional<SalesSummaryModel> salesSummary;
    // At most 10, best first.
    QList<TopSellingProductModel> topProducts;
    // Four bars, oldest first, ending on the selected day.
    QList<WeeklySalesDataModel> weeklySales;
    // The day's revenue by how it was paid, non-zero methods only.
    QList<PaymentTotalModel> paymentTotals;
    // A PDF report is being made.
    bool isDownloading = false;
    // A printed report is being made.
    bool isPrintingReport = false;

    bool operator==(const ReportsState&) const = default;
};

// "ReportsState(status: ApiFetchStatus.success, selectedDate: 2026-03-05, ...)".
QString toString(const ReportsState& state);
