#pragma once

#include "escpos/ticket_format.h"
#include "printing/tickets/report_receipt_model.h"

#include <QByteArray>

// Lays out the sales report of a range of days as ESC/POS bytes in a printer's format: the shop,
// the range, the summary figures, the days with sales and the ten best sellers. Holds no state.
class ReportReceiptBuilder {
public:
    QByteArray build(const ReportReceiptModel& model, TicketFormat format) const;
};
