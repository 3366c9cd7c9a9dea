#include "printing/ipv4_address.h"

#include <QStringList>

#include <algorithm>

std::optional<QHostAddress> parseIpv4(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4) {
        return std::nullopt;
    }
    quint32 address = 0;
    for (const QString& part : parts) {
        const bool digitsOnly = !part.isEmpty() && part.size() <= 3 &&
                                std::all_of(part.begin(), part.end(), [](QChar c) {
                                    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                                });
        if (!digitsOnly || part.toUInt() > 255) {
            return std::nullopt;
        }
        address = (address << 8) | part.toUInt();
    }
    return QHostAddress(address);
}
