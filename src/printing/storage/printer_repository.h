#pragma once

#include "escpos/ticket_format.h"
#include "printing/setup/printer_setup_device.h"

#include <QList>

#include <optional>

// The stored printers and which one is selected. Database errors reach the caller.
class PrinterRepository {
public:
    virtual ~PrinterRepository() = default;

    // The selected printer, or none when nothing is selected or its row is missing.
    virtual std::optional<PrinterSetupDevice> getSelectedPrinter() = 0;

    // Stores the printer as the one connected and selected printer, in one transaction.
    virtual void saveSelectedPrinter(const PrinterSetupDevice& printer) = 0;

    // Marks the printer not connected and forgets the selection, in one transaction.
    virtual void clearSelectedPrinter(const PrinterSetupDevice& printer) = 0;

    // Marks the printer not connected; the selection stays, so the next print tries it again.
    virtual void markPrinterDisconnected(const PrinterSetupDevice& printer) = 0;

    // The printers the user added by hand.
    virtual QList<PrinterSetupDevice> getAddedPrinters() = 0;

    // Keeps a printer added by hand until the user removes it. Throws when its address holds
    // the selected printer and that is another printer: one row per address, and the selection
    // must not change under the user's feet.
    virtual void saveAddedPrinter(const PrinterSetupDevice& printer) = 0;

    // Forgets a printer added by hand, and the selection when it was the selected printer.
    virtual void removeAddedPrinter(const PrinterSetupDevice& printer) = 0;

    // How the printer's tickets are laid out: what is stored on its row, the defaults where
    // nothing is (no row, another printer's row, or a choice never made).
    virtual TicketFormat getTicketFormat(const PrinterSetupDevice& printer) = 0;

    // Keeps the format on the printer's row. Throws when no row holds this printer.
    virtual void saveTicketFormat(const PrinterSetupDevice& printer, TicketFormat format) = 0;
};
