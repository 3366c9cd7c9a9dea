#include "features/printer_setup/bloc/manual_network_printer.h"

#include "printing/ipv4_address.h"

std::variant<PrinterSetupDevice, QString> manualNetworkPrinter(const QString& addressText,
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
    const int port = portInput.toInt(&isNumber);
    if (!isNumber || port < 1 || port > 65535) {
        return QStringLiteral("Invalid network printer port: %1").arg(portInput);
    }
    const QString normalAddress = parsed->toString();
    return PrinterSetupDevice{.name = QStringLiteral("%1:%2").arg(normalAddress).arg(port),
                              .type = PrinterKind::network,
                              .address = normalAddress,
                              .port = port};
}
