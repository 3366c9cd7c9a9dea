#pragma once

#include "printing/setup/printer_setup_device.h"

#include <QString>

#include <variant>

// A network printer typed in by hand: the printer named address + ":" + port, or the message
// that says what is wrong with the input. The rules are the connection manager's, so a printer
// accepted here is one it can try to connect.
std::variant<PrinterSetupDevice, QString> manualNetworkPrinter(const QString& addressText,
                                                               const QString& portText);
