#pragma once

#include "features/printer_setup/bloc/printer_event.h"
#include "features/printer_setup/bloc/printer_state.h"
#include "shared/bloc/bloc.h"
#include "shared/result/notice.h"

#include <QMetaObject>

#include <chrono>
#include <memory>
#include <vector>

class Clock;
class PrinterDiscovery;
class PrinterRepository;
class PrinterSetupService;

// How long a scan of each interface may take. Tests shorten them.
struct PrinterScanLimits {
    std::chrono::milliseconds network = std::chrono::seconds(6);
    std::chrono::milliseconds usb = std::chrono::seconds(3);
};

// The printer setup logic: scans by interface, connects, disconnects and tests the one printer,
// reconnects the saved printer at the start and follows connection losses. Each outcome the user
// is told is a notice.
class PrinterBloc final : public Bloc<PrinterState, PrinterEvent::Any, Notice> {
    Q_OBJECT

public:
    PrinterBloc(std::shared_ptr<PrinterSetupService> service,
                std::shared_ptr<PrinterRepository> repository, std::shared_ptr<const Clock> clock,
                PrinterScanLimits scanLimits = {}, QObject* parent = nullptr);
    ~PrinterBloc() override;

    // The connection manager, read-only: the screen offers its interfaces and follows its
    // hardware status.
    const PrinterSetupService& printerService() const { return *_service; }

    // "Network", "USB" or "Bluetooth".
    static QString kindLabel(PrinterKind kind);

    // The list with the printer replaced (same id) or added, ordered USB, Bluetooth, network,
    // then by lowercased name.
    static QList<PrinterSetupDevice> _upsertPrinter(QList<PrinterSetupDevice> printers,
                                                    const PrinterSetupDevice& printer);

private:
    struct ScanRequest {
        PrinterKind kind;
        QString label;
        std::chrono::milliseconds timeout;
        bool isBle = false;
    };
    struct ScanResult {
        QList<PrinterSetupDevice> printers;
        QStringList errors;
    };

    std::optional<ScanRequest> _scanRequestFor(PrinterKind kind) const;

    void _onEvent(PrinterEvent::Any event) override;

    bool _isCurrentScan(int generation) const;

    QCoro::Task<void> _onStarted();
    QCoro::Task<void> _onScanRequested();
    QCoro::Task<void> _scanRequest(std::shared_ptr<ScanResult> result, ScanRequest request,
                                   int generation);
    void _cancelActiveScans();
    void _onScanTypeChanged(PrinterKind type);
    QCoro::Task<void> _onConnectRequested(PrinterSetupDevice printer);
    QCoro::Task<void> _onDisconnectRequested(PrinterSetupDevice printer);
    QCoro::Task<void> _onTestPrintRequested(PrinterSetupDevice printer);
    void _onHardwareDisconnected(PrinterKind type);
    void _onConnectionLost(const PrinterSetupDevice& printer);
    void _onPrinterAdded(const PrinterSetupDevice& printer);
    void _onPrinterRemoved(const PrinterSetupDevice& printer);
    void _onTicketFormatChanged(const PrinterSetupDevice& printer, TicketFormat format);
    // The printer's stored format; the defaults when it cannot be read.
    TicketFormat _storedFormat(const PrinterSetupDevice& printer);
    // The list with the printers added by hand upserted when `kind` is network.
    static QList<PrinterSetupDevice> _withAddedPrinters(QList<PrinterSetupDevice> printers,
                                                        const PrinterState& state,
                                                        std::optional<PrinterKind> kind);
    // Marks the printer not connected in storage; a storage failure is only logged, since the
    // connection is gone either way.
    void _markDisconnected(const PrinterSetupDevice& printer);

    std::shared_ptr<PrinterSetupService> _service;
    std::shared_ptr<PrinterRepository> _repository;
    std::shared_ptr<const Clock> _clock;
    PrinterScanLimits _scanLimits;
    std::vector<std::unique_ptr<PrinterDiscovery>> _scanListeners;
    int scanGeneration = 0;
    QMetaObject::Connection _connectionLossSubscription;
};
