#pragma once

#include "printing/report_receipt_model.h"

#include <QByteArray>

// Lays out the sales report of a range of days on 80 mm paper as ESC/POS bytes: the shop, the
// range, the summary figures, the days with sales and the ten best sellers. Holds no state.
class ReportReceiptBuilder {
public:
    QByteArray build(const ReportReceiptModel& model) const;
};
