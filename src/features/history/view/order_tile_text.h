#pragma once

#include <QDateTime>
#include <QString>

// How an order tile writes a stored order's date and time.
namespace OrderTileText {
// "05/03/2026".
QString _formatDate(const QDateTime& createdAt);
// The 12-hour clock without a leading zero: "12:15 AM", "12:05 PM", "1:40 PM".
QString _timeLabel(const QDateTime& createdAt);
// "Order #12".
QString title(qint64 orderNumber);
} // namespace OrderTileText
