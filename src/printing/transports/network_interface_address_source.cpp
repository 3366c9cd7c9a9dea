/*
 * Chooses the address whose /24 the scan probes: it walks the system's address list in its own
 * order and takes the first IPv4 address that is neither loopback nor link-local, or none when
 * there is no such address.
 */
#include "printing/transports/network_interface_address_source.h"

#include <QNetworkInterface>

std::optional<QHostAddress> NetworkInterfaceAddressSource::localIpv4Address() const
{
    return firstScanAddress(QNetworkInterface::allAddresses());
}

std::optional<QHostAddress>
NetworkInterfaceAddressSource::firstScanAddress(const QList<QHostAddress>& addresses)
{
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback() &&
            !address.isLinkLocal()) {
            return address;
        }
    }
    return std::nullopt;
}
