/*
 * Turns an order's number and creation time into the tile's title, date and 12-hour time through
 * the shared date formatting.
 */
#include "features/history/view/order_tile_text.h"

#include "shared/format/date_text.h"

namespace OrderTileText {

QString _formatDate(const QDateTime& createdAt) { return datetext::dayMonthYear(createdAt.date()); }

QString _timeLabel(const QDateTime& createdAt)
{
    return datetext::twelveHourTime(createdAt.time());
}

QString title(qint64 orderNumber) { return QStringLiteral("Order #%1").arg(orderNumber); }

} // namespace OrderTileText
