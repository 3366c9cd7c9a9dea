/*
 * Drives one printer connection at a time for the setup screens. Connect, refresh, readiness, send
 * and disconnect each check the busy flags and the active printer, then hand off to a per-kind
 * step that uses either the TCP socket in _socket or the installed-printer transport. Steps run
 * through _attempt, so a thrown error becomes logged text and the public method still clears its
 * flag and decides whether the printer is lost. Socket signals feed _handleNetworkSocketClosed,
 * which clears the active printer and emits connectionLostStream. Discovery runs separately and
 * publishes found printers into a PrinterDiscovery that the caller owns.
 */
#include "printing/setup/printer_helper.h"

#include "printing/tickets/test_ticket_builder.h"
#include "printing/transports/installed_printer_transport.h"
#include "printing/transports/ipv4_address.h"
#include "printing/transports/local_address_source.h"
#include "printing/transports/printer_status_reply.h"
#include "printing/transports/socket_waits.h"
#include "shared/time/clock.h"

#include <QLoggingCategory>
#include <QTcpSocket>

#include <algorithm>
#include <stdexcept>
#include <vector>

Q_LOGGING_CATEGORY(lcPrinter, "tillora.printer")

namespace {

// noquote keeps the debug stream from wrapping the line's text in quotes.
void logLine(const QString& line) { qCDebug(lcPrinter).noquote() << line; }

QString withError(const QString& line, const QString& error)
{
    // Gives lines such as "send exception printer=usb:Front error=<text>", the shape every failure
    // line in this file uses.
    return line + QStringLiteral(" error=") + error;
}

// Sockets can be dropped from inside their own signals, so they are deleted from the event loop.
std::shared_ptr<QTcpSocket> newSocket()
{
    return std::shared_ptr<QTcpSocket>(new QTcpSocket,
                                       [](QTcpSocket* socket) { socket->deleteLater(); });
}

// A printer as a scan reports it.
PrinterSetupDevice scannedPrinter(const QString& name, const QString& address, PrinterKind kind,
                                  int port = PrinterSetupDevice::defaultPort)
{
    // A blank name becomes "Unknown printer" and a blank address becomes no address, so a listed
    // printer always has a name to show.
    const QString trimmedName = name.trimmed();
    const QString trimmedAddress = address.trimmed();
    return PrinterSetupDevice{
        .name = trimmedName.isEmpty() ? QStringLiteral("Unknown printer") : trimmedName,
        .type = kind,
        .address = trimmedAddress.isEmpty() ? std::nullopt : std::optional(trimmedAddress),
        .isBle = false,
        .port = port,
    };
}


} // namespace

PrinterHelper::PrinterHelper(std::shared_ptr<InstalledPrinterTransport> installedPrinters,
                             std::shared_ptr<const LocalAddressSource> addressSource,
                             std::shared_ptr<const Clock> clock, PrinterConnectionSettings settings)
    : _installedPrinters(std::move(installedPrinters))
    , _addressSource(std::move(addressSource))
    , _clock(std::move(clock))
    , _settings(settings)
{
}

// The socket is deleted later from the event loop, so its signals could still reach lambdas that
// hold this destroyed helper unless the connections are cut here.
PrinterHelper::~PrinterHelper() { _cancelSocketSubscription(); }

QList<PrinterKind> PrinterHelper::supportedPrinterTypes() const
{
    // Bluetooth is left out; connect turns it away before any busy check.
    return {PrinterKind::usb, PrinterKind::network};
}

bool PrinterHelper::isConnectedTo(const PrinterSetupDevice& printer) const
{
    // Equality is by id(), so a network record with a different name but the same address and port
    // counts as the connected printer.
    return _activePrinter && _activePrinter->id() == printer.id();
}

QCoro::Task<PrinterHelper::StepOutcome> PrinterHelper::_attempt(QCoro::Task<bool> step)
{
    // co_await rethrows whatever the step threw, including errors raised inside its coroutine body
    // such as an invalid address, so any std::exception becomes text here and callers get an
    // outcome instead of a throw.
    try {
        co_return StepOutcome{.succeeded = co_await step};
    } catch (const std::exception& error) {
        co_return StepOutcome{.error = QString::fromUtf8(error.what())};
    }
}

QCoro::Task<bool> PrinterHelper::connect(PrinterSetupDevice printer)
{
    const QString id = printer.id();
    // The checks run in order: an unsupported kind, then a running operation, then the same
    // printer already connected (counted as success), then a different active printer, which has
    // to be disconnected first.
    if (printer.type == PrinterKind::bluetooth) {
        logLine(QStringLiteral("connect rejected unsupported type=") +
                printerKindText(printer.type));
        co_return false;
    }
    if (_isBusy()) {
        logLine(QStringLiteral("connect rejected busy printer=") + id);
        co_return false;
    }
    if (isConnectedTo(printer)) {
        logLine(QStringLiteral("connect ignored already connected printer=") + id);
        co_return true;
    }
    if (_activePrinter) {
        logLine(QStringLiteral("connect rejected active=") + _activePrinter->id() +
                QStringLiteral(" requested=") + id);
        co_return false;
    }

    // The flag is set before the first co_await, so a second call that arrives while this one
    // waits is refused by _isBusy.
    _connecting = true;
    logLine(QStringLiteral("connect start printer=") + id);
    const StepOutcome outcome = co_await _attempt(_connectByKind(printer));
    if (outcome.error) {
        logLine(withError(QStringLiteral("connect exception printer=") + id, *outcome.error));
        // After a thrown network connect, any socket still held is closed, so the helper ends with
        // neither a socket nor an active printer.
        if (printer.type == PrinterKind::network) {
            co_await _closeNetworkSocket();
        }
    } else if (outcome.succeeded) {
        _activePrinter = printer;
        logLine(QStringLiteral("connect success printer=") + id);
    } else {
        logLine(QStringLiteral("connect failed printer=") + id);
    }
    _connecting = false;
    co_return outcome.succeeded;
}

QCoro::Task<bool> PrinterHelper::refreshConnection(PrinterSetupDevice printer)
{
    const QString id = printer.id();
    // Unlike connect, refresh does not refuse when another printer is active; _reconnect tears
    // down the current channel of the requested kind and replaces it.
    if (printer.type != PrinterKind::usb && printer.type != PrinterKind::network) {
        logLine(QStringLiteral("refresh rejected unsupported type=") +
                printerKindText(printer.type));
        co_return false;
    }
    if (_isBusy()) {
        logLine(QStringLiteral("refresh rejected busy printer=") + id);
        co_return false;
    }

    _connecting = true;
    logLine(QStringLiteral("refresh start printer=") + id);
    const StepOutcome outcome = co_await _attempt(_reconnect(printer));
    if (outcome.succeeded) {
        _activePrinter = printer;
        logLine(QStringLiteral("refresh success printer=") + id);
    } else {
        logLine(outcome.error
                    ? withError(QStringLiteral("refresh exception printer=") + id, *outcome.error)
                    : QStringLiteral("refresh failed printer=") + id);
        // _reconnect clears the active printer only after its close step, so the reset here also
        // covers a close that threw before reaching it.
        _activePrinter.reset();
        if (outcome.error && printer.type == PrinterKind::network) {
            co_await _closeNetworkSocket();
        }
        // The printer was active before the refresh dropped it, or was meant to be: either way
        // it is lost now.
        emit connectionLostStream(printer);
    }
    _connecting = false;
    co_return outcome.succeeded;
}

QCoro::Task<PrinterReadiness> PrinterHelper::readiness(PrinterSetupDevice printer)
{
    // Every printer except a connected network printer on a free helper is reported ready without
    // asking, so USB printers, a busy helper and an unconnected printer never hold up printing.
    if (printer.type != PrinterKind::network || _isBusy() || !isConnectedTo(printer)) {
        co_return PrinterReadiness::ready;
    }
    // Asking is sending too: a ticket must not be written into the middle of it.
    _sending = true;
    const PrinterReadiness answer = co_await _askNetworkStatus();
    _sending = false;
    co_return answer;
}

QCoro::Task<bool> PrinterHelper::sendBytes(PrinterSetupDevice printer, QByteArray bytes)
{
    // Empty data is refused quietly: no log line, and the connection is kept.
    if (bytes.isEmpty()) {
        co_return false;
    }
    const QString id = printer.id();
    if (_isBusy()) {
        logLine(QStringLiteral("send rejected busy printer=") + id);
        co_return false;
    }
    if (!isConnectedTo(printer)) {
        logLine(QStringLiteral("send rejected not connected printer=") + id);
        co_return false;
    }

    _sending = true;
    logLine(QStringLiteral("send start printer=%1 bytes=%2").arg(id).arg(bytes.size()));
    const StepOutcome outcome = co_await _attempt(_sendByKind(printer, bytes));
    if (outcome.error) {
        logLine(withError(QStringLiteral("send exception printer=") + id, *outcome.error));
        // A thrown send closes the socket only for a network printer; a USB printer is simply
        // dropped as active.
        co_await _dropAfterFailure(printer, printer.type == PrinterKind::network);
    } else if (outcome.succeeded) {
        logLine(QStringLiteral("send success printer=") + id);
    } else {
        logLine(QStringLiteral("send failed printer=") + id);
        // A plain false also counts as a lost printer. For a network send this happens only when
        // _socket is already gone, so there is nothing to close.
        co_await _dropAfterFailure(printer, false);
    }
    _sending = false;
    co_return outcome.succeeded;
}

QCoro::Task<bool> PrinterHelper::disconnect(PrinterSetupDevice printer)
{
    const QString id = printer.id();
    if (_isBusy()) {
        logLine(QStringLiteral("disconnect rejected busy printer=") + id);
        co_return false;
    }
    // With nothing connected there is nothing to close, so disconnect succeeds for any printer
    // without touching a transport.
    if (!_activePrinter) {
        co_return true;
    }
    if (!isConnectedTo(printer)) {
        logLine(QStringLiteral("disconnect rejected active=") + _activePrinter->id() +
                QStringLiteral(" requested=") + id);
        co_return false;
    }

    _disconnecting = true;
    logLine(QStringLiteral("disconnect start printer=") + id);
    const StepOutcome outcome = co_await _attempt(_disconnectByKind(printer));
    // On a thrown or failed close the active printer is kept, so the screens still show it
    // connected and disconnect can be tried again.
    if (outcome.error) {
        logLine(withError(QStringLiteral("disconnect exception printer=") + id, *outcome.error));
    } else if (outcome.succeeded) {
        _activePrinter.reset();
        logLine(QStringLiteral("disconnect success printer=") + id);
    } else {
        logLine(QStringLiteral("disconnect failed printer=") + id);
    }
    _disconnecting = false;
    co_return outcome.succeeded;
}

void PrinterHelper::markDisconnectedByType(PrinterKind kind)
{
    if (!_activePrinter || _activePrinter->type != kind) {
        return;
    }
    if (kind == PrinterKind::network) {
        // The socket is taken at once; its closing finishes on its own.
        _closeNetworkSocket();
    }
    _activePrinter.reset();
    logLine(QStringLiteral("connection marked disconnected type=") + printerKindText(kind));
}

QCoro::Task<bool> PrinterHelper::sendTestPrint(PrinterSetupDevice printer, TicketFormat format)
{
    // Refreshing first reconnects even an already connected printer, so the test ticket goes over
    // a fresh connection. If that fails, the refresh has already cleared the printer and emitted
    // the loss.
    const bool refreshed = co_await refreshConnection(printer);
    if (!refreshed) {
        co_return false;
    }
    const QByteArray ticket = TestTicketBuilder().build(printer, _clock->now(), format);
    co_return co_await sendBytes(printer, ticket);
}

QCoro::Task<bool> PrinterHelper::_connectByKind(PrinterSetupDevice printer)
{
    if (printer.type == PrinterKind::network) {
        co_return co_await _connectNetwork(printer);
    }
    co_return co_await _connectPlatformPrinter(printer);
}

// Each kind closes only its own channel: a network refresh closes the socket, a USB refresh closes
// the installed printer. Then the active printer is cleared and a new connection is made.
QCoro::Task<bool> PrinterHelper::_reconnect(PrinterSetupDevice printer)
{
    if (printer.type == PrinterKind::network) {
        co_await _closeNetworkSocket();
    } else {
        co_await _disconnectPlatformPrinter();
    }
    _activePrinter.reset();
    co_return co_await _connectByKind(printer);
}

QCoro::Task<bool> PrinterHelper::_disconnectByKind(PrinterSetupDevice printer)
{
    if (printer.type == PrinterKind::network) {
        // A network disconnect reports success once the socket close has been awaited; only the
        // USB close can report false.
        co_await _closeNetworkSocket();
        co_return true;
    }
    co_return co_await _disconnectPlatformPrinter();
}

QCoro::Task<bool> PrinterHelper::_sendByKind(PrinterSetupDevice printer, QByteArray bytes)
{
    if (printer.type == PrinterKind::network) {
        co_return co_await _sendNetwork(bytes);
    }
    co_return co_await _sendPlatformPrinter(bytes);
}

QCoro::Task<void> PrinterHelper::_dropAfterFailure(PrinterSetupDevice printer, bool closeSocket)
{
    // Read before the reset below, which would make every printer look inactive and suppress the
    // loss signal.
    const bool wasActive = isConnectedTo(printer);
    _activePrinter.reset();
    if (closeSocket) {
        co_await _closeNetworkSocket();
    }
    if (wasActive) {
        emit connectionLostStream(printer);
    }
}

NetworkEndpoint PrinterHelper::_validatedNetworkAddress(const PrinterSetupDevice& printer) const
{
    // The port goes in as text, e.g. 9100 becomes "9100". The result holds either an endpoint or a
    // problem text, and a problem is thrown so _attempt logs it as the connect error.
    auto endpoint =
        networkEndpoint(printer.address.value_or(QString()), QString::number(printer.port));
    if (const QString* problem = std::get_if<QString>(&endpoint)) {
        throw std::invalid_argument(problem->toStdString());
    }
    return std::get<NetworkEndpoint>(endpoint);
}

QCoro::Task<bool> PrinterHelper::_connectNetwork(PrinterSetupDevice printer)
{
    const NetworkEndpoint endpoint = _validatedNetworkAddress(printer);
    const QHostAddress address = endpoint.address;
    const quint16 port = endpoint.port;
    // Any earlier socket is closed before the new one is made, so the helper keeps only the newest
    // connection.
    co_await _closeNetworkSocket();

    const SocketPtr socket = newSocket();
    const auto limit = _settings.connectLimit;
    const socketwaits::ConnectOutcome outcome =
        co_await socketwaits::connect(socket.get(), address, port, limit);
    switch (outcome) {
    case socketwaits::ConnectOutcome::connected:
        break;
    case socketwaits::ConnectOutcome::failed:
        throw std::runtime_error(QStringLiteral("Could not connect to %1:%2: %3")
                                     .arg(address.toString())
                                     .arg(port)
                                     .arg(socket->errorString())
                                     .toStdString());
    case socketwaits::ConnectOutcome::timedOut:
        throw std::runtime_error(QStringLiteral("%1:%2 did not answer within %3 ms")
                                     .arg(address.toString())
                                     .arg(port)
                                     .arg(limit.count())
                                     .toStdString());
    }
    // A ticket is written in one piece; it should leave at once, not wait for more bytes.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // The socket is stored only after a successful connect. On the thrown paths above, the local
    // socket is released with the coroutine frame and deleted later from the event loop.
    _socket = socket;
    _watchNetworkSocket(socket, printer);
    co_return true;
}

void PrinterHelper::_watchNetworkSocket(const SocketPtr& socket, const PrinterSetupDevice& printer)
{
    QTcpSocket* watched = socket.get();
    // Each connection uses the socket as its context object, so it ends when the socket is
    // destroyed; the list lets _cancelSocketSubscription cut them earlier.
    _socketSubscription = {
        // Printers answer with status bytes nobody asked for; they are dropped.
        QObject::connect(watched, &QIODevice::readyRead, watched,
                         [this, watched] {
                             // While a status question is open, the bytes stay in the socket for
                             // socketwaits::ask to read as the answer.
                             if (!_awaitingStatus) {
                                 watched->readAll();
                             }
                         }),
        QObject::connect(
            watched, &QAbstractSocket::disconnected, watched,
            [this, watched, printer] { _handleNetworkSocketClosed(watched, printer); }),
        QObject::connect(watched, &QAbstractSocket::errorOccurred, watched,
                         [this, watched, printer](QAbstractSocket::SocketError error) {
                             // The printer hanging up is the end of the stream, reported by
                             // disconnected(), not an error.
                             if (error == QAbstractSocket::RemoteHostClosedError) {
                                 return;
                             }
                             logLine(withError(QStringLiteral("network socket error printer=") +
                                                   printer.id(),
                                               watched->errorString()));
                             _handleNetworkSocketClosed(watched, printer);
                         }),
    };
}

void PrinterHelper::_handleNetworkSocketClosed(const QTcpSocket* socket,
                                               const PrinterSetupDevice& printer)
{
    // Signals from a socket that is no longer _socket are ignored, such as one replaced by a newer
    // connect or taken by _closeNetworkSocket.
    if (socket != _socket.get()) {
        return;
    }
    // Cutting the subscription first stops this socket's remaining signals, such as disconnected()
    // following errorOccurred, from starting the same handling again.
    _cancelSocketSubscription();
    _socket.reset();
    // The loss is reported only if this printer was still active, so a printer already cleared by
    // another path is not announced twice.
    if (isConnectedTo(printer)) {
        _activePrinter.reset();
        emit connectionLostStream(printer);
        logLine(QStringLiteral("network socket closed printer=") + printer.id());
    }
}

void PrinterHelper::_cancelSocketSubscription()
{
    for (const QMetaObject::Connection& connection : std::as_const(_socketSubscription)) {
        QObject::disconnect(connection);
    }
    // Clearing the list after disconnecting leaves no stale handles, so a second call, such as the
    // destructor's after a close, finds nothing to do.
    _socketSubscription.clear();
}

QCoro::Task<void> PrinterHelper::_closeNetworkSocket()
{
    // std::exchange empties _socket before any waiting, so the closed-socket handler's identity
    // check fails for this socket. The local copy keeps it alive until the close wait ends.
    const SocketPtr socket = std::exchange(_socket, nullptr);
    // Whatever the socket reports while it is being closed here is not a loss.
    _cancelSocketSubscription();
    if (socket) {
        co_await socketwaits::close(socket.get(), _settings.closeLimit);
    }
}

QCoro::Task<bool> PrinterHelper::_sendNetwork(QByteArray bytes)
{
    // The local copy keeps the socket alive through the flush wait, even if a disconnect signal
    // clears _socket meanwhile.
    const SocketPtr socket = _socket;
    if (!socket) {
        co_return false;
    }
    const auto limit = _settings.sendLimit;
    // write only queues the bytes; flush then waits until they leave or the limit passes. Every
    // ending other than flushed is thrown, so sendBytes logs it and drops the printer.
    socket->write(bytes);
    const socketwaits::FlushOutcome outcome = co_await socketwaits::flush(socket.get(), limit);
    switch (outcome) {
    case socketwaits::FlushOutcome::flushed:
        co_return true;
    case socketwaits::FlushOutcome::closed:
        throw std::runtime_error(QStringLiteral("The connection ended while sending: %1")
                                     .arg(socket->errorString())
                                     .toStdString());
    case socketwaits::FlushOutcome::timedOut:
        throw std::runtime_error(QStringLiteral("The printer did not take the ticket within %1 ms")
                                     .arg(limit.count())
                                     .toStdString());
    }
    Q_UNREACHABLE();
}

QCoro::Task<PrinterReadiness> PrinterHelper::_askNetworkStatus()
{
    const SocketPtr socket = _socket;
    if (!socket) {
        co_return PrinterReadiness::ready;
    }
    // Set around the question so the readyRead handler leaves the reply for ask instead of
    // discarding it.
    _awaitingStatus = true;
    const QByteArray answers = co_await socketwaits::ask(
        socket.get(), printerstatus::request(), printerstatus::answerLength, _settings.statusLimit);
    _awaitingStatus = false;
    // The reply is logged as spaced hex, e.g. the bytes 0x12 and 0x00 print as "12 00".
    logLine(QStringLiteral("status answer=[%1]").arg(QString::fromLatin1(answers.toHex(' '))));
    co_return printerstatus::readinessFrom(answers);
}

QCoro::Task<bool> PrinterHelper::_connectPlatformPrinter(PrinterSetupDevice printer)
{
    // A USB printer is opened by its installed name from toInput(), with the connect limit as the
    // transport's time limit.
    co_return co_await _installedPrinters->open(printer.toInput(), _settings.connectLimit);
}

QCoro::Task<bool> PrinterHelper::_disconnectPlatformPrinter()
{
    co_return co_await _installedPrinters->close(_settings.closeLimit);
}

QCoro::Task<bool> PrinterHelper::_sendPlatformPrinter(QByteArray bytes)
{
    co_return co_await _installedPrinters->write(bytes, _settings.sendLimit);
}

std::unique_ptr<PrinterDiscovery> PrinterHelper::discover(std::chrono::milliseconds timeout,
                                                          PrinterKind kind)
{
    auto discovery = std::make_unique<PrinterDiscovery>();
    // A kind the helper cannot scan gets a discovery that is already finished, so the caller sees
    // an empty result at once.
    if (kind != PrinterKind::usb && kind != PrinterKind::network) {
        discovery->finish();
        return discovery;
    }
    logLine(QStringLiteral("discover start type=%1 isBle=false timeout=%2ms")
                .arg(printerKindText(kind))
                .arg(timeout.count()));
    if (kind == PrinterKind::network) {
        // The scan is started here and reports into the discovery. The caller gets the discovery
        // back at once and learns of the end through finish().
        _scanNetwork(discovery.get(), _localIpv4Address(), _settings.scanPort,
                     _settings.connectLimit);
    } else {
        _listInstalledPrinters(discovery.get(), _installedPrinters, _settings.connectLimit);
    }
    return discovery;
}

QHostAddress PrinterHelper::_localIpv4Address() const
{
    try {
        if (const std::optional<QHostAddress> address = _addressSource->localIpv4Address()) {
            return *address;
        }
    } catch (const std::exception& error) {
        logLine(
            withError(QStringLiteral("local IPv4 lookup failed"), QString::fromUtf8(error.what())));
    }
    return QHostAddress(QHostAddress::LocalHost);
}

QCoro::Task<void> PrinterHelper::_scanNetwork(QPointer<PrinterDiscovery> discovery,
                                              QHostAddress ownAddress, quint16 port,
                                              std::chrono::milliseconds limit)
{
    const quint32 network = ownAddress.toIPv4Address() & 0xFFFFFF00u;
    std::vector<QCoro::Task<void>> probes;
    probes.reserve(255);
    for (quint32 host = 1; host <= 255; ++host) {
        probes.push_back(_probe(discovery, QHostAddress(network | host), port, limit));
    }
    // All probes run at once; waiting for them in order ends when the slowest has ended.
    for (QCoro::Task<void>& probe : probes) {
        co_await probe;
    }
    // discovery is a QPointer, so if the caller destroyed it during the scan, finish is skipped
    // instead of reaching a deleted object.
    if (discovery) {
        discovery->finish();
    }
}

QCoro::Task<void> PrinterHelper::_probe(QPointer<PrinterDiscovery> discovery, QHostAddress address,
                                        quint16 port, std::chrono::milliseconds limit)
{
    // The socket lives in the coroutine frame. Only whether the port answered matters, so abort
    // drops a successful connection at once.
    QTcpSocket socket;
    const socketwaits::ConnectOutcome outcome =
        co_await socketwaits::connect(&socket, address, port, limit);
    if (outcome != socketwaits::ConnectOutcome::connected) {
        co_return;
    }
    socket.abort();
    if (discovery) {
        discovery->publish(scannedPrinter(QStringLiteral("%1:%2").arg(address.toString()).arg(port),
                                          address.toString(), PrinterKind::network, port));
    }
}

QCoro::Task<void>
PrinterHelper::_listInstalledPrinters(QPointer<PrinterDiscovery> discovery,
                                      std::shared_ptr<InstalledPrinterTransport> installedPrinters,
                                      std::chrono::milliseconds limit)
{
    try {
        // A thrown listing is logged, and the discovery still finishes below with whatever was
        // published before the throw.
        const QStringList names = co_await installedPrinters->installedPrinters(limit);
        for (const QString& name : names) {
            if (discovery) {
                // Listed printers get no address; connect later opens them by name through
                // toInput().
                discovery->publish(scannedPrinter(name, QString(), PrinterKind::usb));
            }
        }
    } catch (const std::exception& error) {
        logLine(withError(QStringLiteral("discover error type=usb isBle=false"),
                          QString::fromUtf8(error.what())));
    }
    if (discovery) {
        discovery->finish();
    }
}
