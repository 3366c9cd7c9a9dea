#pragma once

#include <QHostAddress>

#include <optional>

// Where the printer scan looks: the machine's own IPv4 address, whose /24 is probed.
class LocalAddressSource {
public:
    virtual ~LocalAddressSource() = default;

    // The address, or none when the machine has no usable one. Throws when the interfaces
    // cannot be read.
    virtual std::optional<QHostAddress> localIpv4Address() const = 0;
};
