#include "features/history/view/order_tile_text.h"

namespace OrderTileText {

QString _formatDate(const QDateTime& createdAt)
{
    return createdAt.date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString _timeLabel(const QDateTime& createdAt)
{
    const QTime time = createdAt.time();
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString title(qint64 orderNumber) { return QStringLiteral("Order #%1").arg(orderNumber); }

} // namespace OrderTileText
