/*
 * Turns a hand-typed address and port into a network printer. All validation is left to
 * networkEndpoint, and its error message is passed back unchanged.
 */
#include "features/printer_setup/bloc/manual_network_printer.h"

#include "printing/transports/ipv4_address.h"

std::variant<PrinterSetupDevice, QString> manualNetworkPrinter(const QString& addressText,
                                                               const QString& portText)
{
    auto endpoint = networkEndpoint(addressText, portText);
    if (QString* problem = std::get_if<QString>(&endpoint)) {
        return std::move(*problem);
    }
    const auto& [address, port] = std::get<NetworkEndpoint>(endpoint);
    // The name and the stored address use the parsed address's string form, not the text as it was
    // typed.
    const QString normalAddress = address.toString();
    return PrinterSetupDevice{.name = QStringLiteral("%1:%2").arg(normalAddress).arg(port),
                              .type = PrinterKind::network,
                              .address = normalAddress,
                              .port = port};
}
