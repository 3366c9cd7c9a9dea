#pragma once

#include "printing/setup/printer_kind.h"

#include <QMetaType>
#include <QString>

#include <optional>

// A printer as the program knows it: found by a scan, shown in lists, stored when connected.
// Two records are the same printer exactly when their id() texts are equal.
struct PrinterSetupDevice {
    static constexpr int defaultPort = 9100;

    QString name;
    PrinterKind type = PrinterKind::usb;
    // IPv4 address of a network printer, device address of a Bluetooth one; none for USB.
    std::optional<QString> address;
    std::optional<QString> vendorId;
    std::optional<QString> productId;
    bool isBle = false;
    int port = defaultPort;

    // "network:192.168.1.50:9100", "usb:1234:5678", "usb:Counter Printer",
    // "bluetooth:AA:BB:CC:DD:EE:FF:classic".
    QString id() const;

    // The key of the printer's stored row: the trimmed address, else the id.
    QString storageAddress() const;

    // "Network", "USB", "BLE" or "Bluetooth": the badge in lists and the test ticket's line.
    QString interfaceLabel() const;

    // The second line under the name in lists.
    QString detailLabel() const;

    // What the installed-printer transport opens: the name of a printer installed in the system.
    QString toInput() const { return name; }

    // A record from stored values: unknown type texts mean usb, a USB printer has no address,
    // blank optional texts are absent and a port of 0 or less is the default port.
    static PrinterSetupDevice fromStorage(bool isBle, const QString& name, int port,
                                          const std::optional<QString>& productId,
                                          const std::optional<QString>& address,
                                          const QString& type,
                                          const std::optional<QString>& vendorId);

    bool operator==(const PrinterSetupDevice&) const = default;
};

Q_DECLARE_METATYPE(PrinterSetupDevice)
