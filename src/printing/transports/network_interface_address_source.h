#pragma once

#include "printing/transports/local_address_source.h"

#include <QList>

// The machine's interfaces as the system lists them.
class NetworkInterfaceAddressSource final : public LocalAddressSource {
public:
    std::optional<QHostAddress> localIpv4Address() const override;

    // The first IPv4 address that is neither loopback nor link-local, in the given order.
    static std::optional<QHostAddress> firstScanAddress(const QList<QHostAddress>& addresses);
};
