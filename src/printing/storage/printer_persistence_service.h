#pragma once

#include "printing/storage/printer_repository.h"

#include <memory>

class AppDatabase;
class Clock;

// Keeps printers in the `printers` table and the selection in the `selected_printer_address`
// setting.
class PrinterPersistenceService final : public PrinterRepository {
public:
    PrinterPersistenceService(std::shared_ptr<AppDatabase> database,
                              std::shared_ptr<const Clock> clock);

    std::optional<PrinterSetupDevice> getSelectedPrinter() override;
    void saveSelectedPrinter(const PrinterSetupDevice& printer) override;
    void clearSelectedPrinter(const PrinterSetupDevice& printer) override;
    void markPrinterDisconnected(const PrinterSetupDevice& printer) override;
    QList<PrinterSetupDevice> getAddedPrinters() override;
    void saveAddedPrinter(const PrinterSetupDevice& printer) override;
    void removeAddedPrinter(const PrinterSetupDevice& printer) override;
    TicketFormat getTicketFormat(const PrinterSetupDevice& printer) override;
    void saveTicketFormat(const PrinterSetupDevice& printer, TicketFormat format) override;

private:
    void _markNotConnected(const QString& storageAddress);
    // Writes the printer's row over whatever its address held. The added-by-hand mark is set
    // when asked, else kept when the row held this same printer, as its ticket format is.
    void _replaceRow(const PrinterSetupDevice& printer, bool connected, bool addedByHand);
    void _forgetSelection();
    std::optional<PrinterSetupDevice> _storedPrinterAt(const QString& storageAddress);
    bool _isSelectedKey(const QString& storageAddress);

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<const Clock> _clock;
};
