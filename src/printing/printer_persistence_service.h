/*
 * Declares the SQLite-backed PrinterRepository. It shares the app database and reads the clock to
 * stamp each row's updated_at.
 */
#pragma once

#include "printing/printer_repository.h"

#include <memory>

class AppDatabase;
class Clock;

// Keeps printers in the `printers` table and the selection in the `selected_printer_address`
// setting.
class PrinterPersistenceService final : public PrinterRepository {
public:
    // Public so the setting's name is one constant. Its value is a printer's storageAddress, the
    // same text used as the printers table key.
    static inline const QString selectedPrinterKey = QStringLiteral("selected_printer_address");

    PrinterPersistenceService(std::shared_ptr<AppDatabase> database,
                              std::shared_ptr<const Clock> clock);

    std::optional<PrinterSetupDevice> getSelectedPrinter() override;
    void saveSelectedPrinter(const PrinterSetupDevice& printer) override;
    void clearSelectedPrinter(const PrinterSetupDevice& printer) override;
    void markPrinterDisconnected(const PrinterSetupDevice& printer) override;

private:
    void _markNotConnected(const QString& storageAddress);

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<const Clock> _clock;
};
