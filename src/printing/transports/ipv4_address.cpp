/*
 * Turns the text of a network printer's address and port into an endpoint. parseIpv4 accepts
 * exactly four dot-separated decimal parts and packs them into one 32-bit address. networkEndpoint
 * trims both texts and checks the address before the port, returning a message for the first
 * problem it finds.
 */
#include "printing/transports/ipv4_address.h"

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
        // A part fails when it is empty (as between two adjacent dots), longer than three
        // characters, or holds anything but digits, so "1a" or "-1" never reaches toUInt.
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

std::variant<NetworkEndpoint, QString> networkEndpoint(const QString& addressText,
                                                       const QString& portText)
{
    const QString address = addressText.trimmed();
    if (address.isEmpty()) {
        return QStringLiteral("Network printer IP address is missing.");
    }
    const std::optional<QHostAddress> parsed = parseIpv4(address);
    if (!parsed) {
        return QStringLiteral("Invalid network printer IP address: %1").arg(address);
    }
    const QString portInput = portText.trimmed();
    bool isNumber = false;
    // The port must be a whole number: "0", "70000" and "80a" all give the port message.
    const int port = portInput.toInt(&isNumber);
    if (!isNumber || port < 1 || port > 65535) {
        return QStringLiteral("Invalid network printer port: %1").arg(portInput);
    }
    return NetworkEndpoint{.address = *parsed, .port = static_cast<quint16>(port)};
}
