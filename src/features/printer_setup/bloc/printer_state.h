#pragma once

#include "escpos/ticket_format.h"
#include "printing/setup/printer_kind.h"
#include "printing/setup/printer_setup_device.h"
#include "shared/time/clock.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

enum class PrinterLifecycleStatus {
    disconnected,
    connecting,
    connected,
    disconnecting,
    printing,
    unavailable,
};

// What the printer setup screen shows: the listed printers, the scan, and the one connection.
struct PrinterState {
    std::optional<PrinterSetupDevice> selectedPrinter;
    std::optional<PrinterSetupDevice> connectedPrinter;
    // How the selected printer's tickets are laid out.
    TicketFormat ticketFormat;
    std::optional<PrinterKind> selectedScanType;
    QList<PrinterKind> availableScanTypes;
    QList<PrinterSetupDevice> printers;
    // Network printers the user added by hand; listed with every network scan until removed.
    QList<PrinterSetupDevice> addedPrinters;
    bool isScanning = false;
    QString scanStatus = QStringLiteral("Not scanned yet");
    std::optional<Instant> lastScanAt;
    PrinterLifecycleStatus status = PrinterLifecycleStatus::disconnected;
    std::optional<QString> busyPrinterId;
    std::optional<QString> testingPrinterId;

    std::optional<PrinterKind> effectiveScanType() const
    {
        if (selectedScanType) {
            return selectedScanType;
        }
        if (!availableScanTypes.isEmpty()) {
            return availableScanTypes.first();
        }
        return std::nullopt;
    }

    // A connect, disconnect or test ticket is under way.
    bool isRunning() const
    {
        return status == PrinterLifecycleStatus::connecting ||
               status == PrinterLifecycleStatus::disconnecting ||
               status == PrinterLifecycleStatus::printing;
    }

    bool hasRunningAction() const { return isScanning || isRunning(); }

    bool isConnected(const PrinterSetupDevice& printer) const
    {
        return connectedPrinter && connectedPrinter->id() == printer.id();
    }

    bool isSelected(const PrinterSetupDevice& printer) const
    {
        return selectedPrinter && selectedPrinter->id() == printer.id();
    }

    bool isAddedByHand(const PrinterSetupDevice& printer) const
    {
        return std::any_of(
            addedPrinters.begin(), addedPrinters.end(),
            [id = printer.id()](const PrinterSetupDevice& p) { return p.id() == id; });
    }

    bool operator==(const PrinterState&) const = default;
};
