#pragma once

#include "escpos/ticket_format.h"
#include "printing/setup/printer_setup_device.h"
#include "shared/time/clock.h"

#include <QByteArray>

// The ticket that shows a printer works: the program's name, the printer, its interface and the
// time. Its text goes out one byte per character, as the printer's own code page reads it; a
// line longer than the paper's columns is folded at its last space that fits. Holds no state.
class TestTicketBuilder {
public:
    QByteArray build(const PrinterSetupDevice& printer, Instant now, TicketFormat format) const;
};
