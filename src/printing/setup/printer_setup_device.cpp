/*
 * Derives a printer record's identity, storage key and display texts from its fields, and rebuilds
 * records from stored values. id() is the key the rest falls back on: storageAddress uses it when
 * there is no address, and printers are matched by it.
 */
#include "printing/setup/printer_setup_device.h"

#include <QStringList>

namespace {

// Trimmed text, or nothing when that is empty.
std::optional<QString> cleanText(const std::optional<QString>& text)
{
    if (!text) {
        return std::nullopt;
    }
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

bool isPresent(const std::optional<QString>& text) { return text && !text->isEmpty(); }

} // namespace

QString PrinterSetupDevice::id() const
{
    switch (type) {
    case PrinterKind::network:
        // A network printer without an address falls back to its name, e.g. name "Front" on port
        // 9100 gives "network:Front:9100".
        return QStringLiteral("network:%1:%2").arg(address.value_or(name)).arg(port);
    case PrinterKind::usb: {
        QStringList parts;
        // Only present, non-empty ids are joined: vendor "1234" with no product gives "usb:1234",
        // and with neither the result is "usb:" plus the name.
        for (const auto& part : {vendorId, productId}) {
            if (isPresent(part)) {
                parts << *part;
            }
        }
        return QStringLiteral("usb:") + (parts.isEmpty() ? name : parts.join(QLatin1Char(':')));
    }
    case PrinterKind::bluetooth:
        return QStringLiteral("bluetooth:%1:%2")
            .arg(address.value_or(name), isBle ? QStringLiteral("ble") : QStringLiteral("classic"));
    }
    Q_UNREACHABLE();
}

QString PrinterSetupDevice::storageAddress() const
{
    const QString trimmed = address.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? id() : trimmed;
}

QString PrinterSetupDevice::interfaceLabel() const
{
    switch (type) {
    case PrinterKind::network:
        return QStringLiteral("Network");
    case PrinterKind::usb:
        return QStringLiteral("USB");
    case PrinterKind::bluetooth:
        return isBle ? QStringLiteral("BLE") : QStringLiteral("Bluetooth");
    }
    Q_UNREACHABLE();
}

QString PrinterSetupDevice::detailLabel() const
{
    QStringList parts;
    // Unlike id(), present values are shown even when empty; the per-kind fallback appears only
    // when all three are absent.
    if (address) {
        parts << *address;
    }
    if (vendorId) {
        parts << QStringLiteral("Vendor ") + *vendorId;
    }
    if (productId) {
        parts << QStringLiteral("Product ") + *productId;
    }
    if (!parts.isEmpty()) {
        return parts.join(QStringLiteral(" | "));
    }
    switch (type) {
    case PrinterKind::usb:
        return QStringLiteral("Installed printer");
    case PrinterKind::network:
        return QStringLiteral("Port %1").arg(port);
    case PrinterKind::bluetooth:
        return QStringLiteral("Ready to connect");
    }
    Q_UNREACHABLE();
}

PrinterSetupDevice PrinterSetupDevice::fromStorage(bool isBle, const QString& name, int port,
                                                   const std::optional<QString>& productId,
                                                   const std::optional<QString>& address,
                                                   const QString& type,
                                                   const std::optional<QString>& vendorId)
{
    // The type text is compared trimmed and lowercased, so " Network " means network, and any
    // unknown text such as "serial" means usb.
    const QString kindText = type.trimmed().toLower();
    const PrinterKind kind = kindText == QLatin1String("bluetooth") ? PrinterKind::bluetooth
                             : kindText == QLatin1String("network") ? PrinterKind::network
                                                                    : PrinterKind::usb;
    // The name is kept exactly as stored; only the optional texts are cleaned, and a port of -5
    // becomes 9100.
    return PrinterSetupDevice{
        .name = name,
        .type = kind,
        .address = kind == PrinterKind::usb ? std::nullopt : cleanText(address),
        .vendorId = cleanText(vendorId),
        .productId = cleanText(productId),
        .isBle = isBle,
        .port = port <= 0 ? defaultPort : port,
    };
}
