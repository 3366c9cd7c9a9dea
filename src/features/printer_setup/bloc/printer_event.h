#pragma once

#include "escpos/ticket_format.h"
#include "printing/setup/printer_kind.h"
#include "printing/setup/printer_setup_device.h"

#include <QString>

#include <variant>

namespace PrinterEvent {

struct Started {};
struct ScanRequested {};
struct ScanTypeChanged {
    PrinterKind type;
};
struct ConnectRequested {
    PrinterSetupDevice printer;
};
struct DisconnectRequested {
    PrinterSetupDevice printer;
};
struct TestPrintRequested {
    PrinterSetupDevice printer;
};
struct HardwareDisconnected {
    PrinterKind type;
};
struct ConnectionLost {
    PrinterSetupDevice printer;
};
// A network printer entered by hand, for printers a scan cannot reach.
struct PrinterAdded {
    PrinterSetupDevice printer;
};
// Forgets a printer added by hand.
struct PrinterRemoved {
    PrinterSetupDevice printer;
};
// The paper and text choices of the selected printer.
struct TicketFormatChanged {
    PrinterSetupDevice printer;
    TicketFormat format;
};

using Any = std::variant<Started, ScanRequested, ScanTypeChanged, ConnectRequested,
                         DisconnectRequested, TestPrintRequested, HardwareDisconnected,
                         ConnectionLost, PrinterAdded, PrinterRemoved, TicketFormatChanged>;

// "PrinterEvent.connectRequested(printer: network:127.0.0.1:9100)" and so on.
// Declared here so that argument-dependent lookup finds it for the event variant.
QString toString(const Any& event);

} // namespace PrinterEvent
