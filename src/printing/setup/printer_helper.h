#pragma once

#include "printing/setup/printer_setup_service.h"
#include "printing/transports/ipv4_address.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QPointer>

#include <chrono>
#include <memory>

class Clock;
class InstalledPrinterTransport;
class LocalAddressSource;
class QTcpSocket;

// The time limits of printer work and the port the scan probes. The defaults are the program's;
// tests shorten them.
struct PrinterConnectionSettings {
    std::chrono::milliseconds connectLimit = std::chrono::seconds(5);
    std::chrono::milliseconds sendLimit = std::chrono::seconds(6);
    std::chrono::milliseconds closeLimit = std::chrono::seconds(2);
    // A printer without a status channel costs this much on every ticket.
    std::chrono::milliseconds statusLimit = std::chrono::milliseconds(300);
    quint16 scanPort = 9100;
};

// The printer connection of the program. Network printers are reached over a TCP socket owned
// here; USB printers are, on this platform, the printers installed in the system, reached through
// the installed-printer transport. Bluetooth is not offered.
//
// Busy flags (connecting, disconnecting, sending) keep connect, refresh, send and disconnect from
// overlapping; whichever comes second is refused at once. Every step is logged to the
// "tillora.printer" category.
class PrinterHelper final : public PrinterSetupService {
    Q_OBJECT

public:
    PrinterHelper(std::shared_ptr<InstalledPrinterTransport> installedPrinters,
                  std::shared_ptr<const LocalAddressSource> addressSource,
                  std::shared_ptr<const Clock> clock, PrinterConnectionSettings settings = {});
    ~PrinterHelper() override;

    QList<PrinterKind> supportedPrinterTypes() const override;
    std::optional<PrinterSetupDevice> activePrinter() const override { return _activePrinter; }
    bool isConnectedTo(const PrinterSetupDevice& printer) const override;

    QCoro::Task<bool> connect(PrinterSetupDevice printer) override;
    QCoro::Task<bool> disconnect(PrinterSetupDevice printer) override;
    QCoro::Task<bool> refreshConnection(PrinterSetupDevice printer) override;
    QCoro::Task<PrinterReadiness> readiness(PrinterSetupDevice printer) override;
    QCoro::Task<bool> sendBytes(PrinterSetupDevice printer, QByteArray bytes) override;
    void markDisconnectedByType(PrinterKind kind) override;
    std::unique_ptr<PrinterDiscovery> discover(std::chrono::milliseconds timeout,
                                               PrinterKind kind) override;
    QCoro::Task<bool> sendTestPrint(PrinterSetupDevice printer, TicketFormat format) override;

private:
    using SocketPtr = std::shared_ptr<QTcpSocket>;

    // The result of a step that may throw: whether it succeeded, or the error's text.
    struct StepOutcome {
        bool succeeded = false;
        std::optional<QString> error;
    };
    static QCoro::Task<StepOutcome> _attempt(QCoro::Task<bool> step);

    bool _isBusy() const { return _connecting || _disconnecting || _sending; }

    QCoro::Task<bool> _connectByKind(PrinterSetupDevice printer);
    QCoro::Task<bool> _reconnect(PrinterSetupDevice printer);
    QCoro::Task<bool> _disconnectByKind(PrinterSetupDevice printer);
    QCoro::Task<bool> _sendByKind(PrinterSetupDevice printer, QByteArray bytes);

    QCoro::Task<bool> _connectNetwork(PrinterSetupDevice printer);
    NetworkEndpoint _validatedNetworkAddress(const PrinterSetupDevice& printer) const;
    QCoro::Task<bool> _sendNetwork(QByteArray bytes);
    QCoro::Task<PrinterReadiness> _askNetworkStatus();
    QCoro::Task<void> _closeNetworkSocket();
    void _watchNetworkSocket(const SocketPtr& socket, const PrinterSetupDevice& printer);
    void _handleNetworkSocketClosed(const QTcpSocket* socket, const PrinterSetupDevice& printer);
    void _cancelSocketSubscription();

    QCoro::Task<bool> _connectPlatformPrinter(PrinterSetupDevice printer);
    QCoro::Task<bool> _disconnectPlatformPrinter();
    QCoro::Task<bool> _sendPlatformPrinter(QByteArray bytes);

    // Clears the active printer after a failure and closes its socket; the loss is announced
    // when the printer was still active, so a loss already reported by the socket is not
    // reported twice.
    QCoro::Task<void> _dropAfterFailure(PrinterSetupDevice printer, bool closeSocket);

    QHostAddress _localIpv4Address() const;
    static QCoro::Task<void> _scanNetwork(QPointer<PrinterDiscovery> discovery,
                                          QHostAddress ownAddress, quint16 port,
                                          std::chrono::milliseconds limit);
    static QCoro::Task<void> _probe(QPointer<PrinterDiscovery> discovery, QHostAddress address,
                                    quint16 port, std::chrono::milliseconds limit);
    static QCoro::Task<void>
    _listInstalledPrinters(QPointer<PrinterDiscovery> discovery,
                           std::shared_ptr<InstalledPrinterTransport> installedPrinters,
                           std::chrono::milliseconds limit);

    std::shared_ptr<InstalledPrinterTransport> _installedPrinters;
    std::shared_ptr<const LocalAddressSource> _addressSource;
    std::shared_ptr<const Clock> _clock;
    PrinterConnectionSettings _settings;

    SocketPtr _socket;
    QList<QMetaObject::Connection> _socketSubscription;
    std::optional<PrinterSetupDevice> _activePrinter;
    bool _connecting = false;
    bool _disconnecting = false;
    bool _sending = false;
    // While set, what the printer sends is an answer someone waits for, not noise to drop.
    bool _awaitingStatus = false;
};
