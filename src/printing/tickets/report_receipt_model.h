#pragma once

#include "printing/storage/shop_receipt_settings.h"
#include "shared/models/report_models.h"
#include "shared/time/clock.h"

#include <QDate>

// Everything the printed sales report shows.
struct ReportReceiptModel {
    // The shop's name, address and mobile head the ticket; its thank-you note is not printed.
    ShopReceiptSettings shopSettings;
    MonthlySalesReportModel report;
    // The range, both days included.
    QDate startDate;
    QDate endDate;
    // When the report was asked for; printed in local time.
    Instant generatedAt;
};
