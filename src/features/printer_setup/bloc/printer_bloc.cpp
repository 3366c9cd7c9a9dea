/*
 * Drives the printer-setup screen. _onEvent hands each PrinterEvent to a handler, which reads
 * state(), works with the setup service and the printer repository, then publishes a whole new
 * PrinterState through emitState, plus any Notice through emitEffect. Handlers that wait are
 * coroutines started with run(), and their waits go through guarded(). Scans are numbered by
 * scanGeneration and own their discoveries in _scanListeners, so a newer scan or the destructor
 * cancels older ones and their late results are dropped. Repository exceptions are caught and
 * logged; where the user acted, they become error notices.
 */
#include "features/printer_setup/bloc/printer_bloc.h"

#include "printing/setup/printer_discovery.h"
#include "printing/setup/printer_setup_service.h"
#include "printing/storage/printer_repository.h"
#include "printing/transports/signal_wait.h"
#include "shared/bloc/overloaded.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPrinterBloc, "tillora.printer.setup")

namespace {

// Sets the list order: USB first, then Bluetooth, then network. _upsertPrinter sorts by this rank
// before sorting by name.
int kindRank(PrinterKind kind)
{
    switch (kind) {
    case PrinterKind::usb:
        return 0;
    case PrinterKind::bluetooth:
        return 1;
    case PrinterKind::network:
        return 2;
    }
    // Every enumerator returns above; this covers a value outside the enum.
    Q_UNREACHABLE();
}

// Formats the payload for printer events from the printer's id, not its name.
QString printerText(const PrinterSetupDevice& printer)
{
    return QStringLiteral("(printer: %1)").arg(printer.id());
}

// The wait as a task, so that the handler can guard it like any other.
QCoro::Task<bool> signalled(SignalWait wait) { co_return co_await std::move(wait); }

QString kindText(PrinterKind kind)
{
    return QStringLiteral("(type: %1)").arg(printerKindText(kind));
}

} // namespace

// Renders an event as "PrinterEvent." plus its name, followed by its payload in parentheses, or
// "()" when it has none. For example, a ScanRequested event reads "PrinterEvent.scanRequested()".
QString PrinterEvent::toString(const Any& event)
{
    const auto named = [](const char* name, const QString& payload = QString()) {
        return QStringLiteral("PrinterEvent.%1%2")
            .arg(QLatin1String(name), payload.isEmpty() ? QStringLiteral("()") : payload);
    };
    return std::visit(
        Overloaded{
            [&](const Started&) { return named("started"); },
            [&](const ScanRequested&) { return named("scanRequested"); },
            [&](const ScanTypeChanged& e) { return named("scanTypeChanged", kindText(e.type)); },
            [&](const ConnectRequested& e) {
                return named("connectRequested", printerText(e.printer));
            },
            [&](const DisconnectRequested& e) {
                return named("disconnectRequested", printerText(e.printer));
            },
            [&](const TestPrintRequested& e) {
                return named("testPrintRequested", printerText(e.printer));
            },
            [&](const HardwareDisconnected& e) {
                return named("hardwareDisconnected", kindText(e.type));
            },
            [&](const ConnectionLost& e) {
                return named("connectionLost", printerText(e.printer));
            },
            [&](const PrinterAdded& e) { return named("printerAdded", printerText(e.printer)); },
            [&](const PrinterRemoved& e) {
                return named("printerRemoved", printerText(e.printer));
            },
            [&](const TicketFormatChanged& e) {
                // Any paper width other than mm58 prints as "80mm", and any text mode other than
                // utf8 prints as "image".
                return named(
                    "ticketFormatChanged",
                    QStringLiteral("(printer: %1, paper: %2, nonAsciiText: %3)")
                        .arg(e.printer.id(), e.format.paper == PaperWidth::mm58 ? "58mm" : "80mm",
                             e.format.nonAsciiText == NonAsciiText::utf8 ? "utf8" : "image"));
            },
        },
        event);
}

PrinterBloc::PrinterBloc(std::shared_ptr<PrinterSetupService> service,
                         std::shared_ptr<PrinterRepository> repository,
                         std::shared_ptr<const Clock> clock, PrinterScanLimits scanLimits,
                         QObject* parent)
    : Bloc(PrinterState{}, parent)
    , _service(std::move(service))
    , _repository(std::move(repository))
    , _clock(std::move(clock))
    , _scanLimits(scanLimits)
{
    // Connection losses reported by the service come back in as events, so they are handled in
    // turn with the others. The handle is kept so the destructor can cut the connection.
    _connectionLossSubscription = QObject::connect(
        _service.get(), &PrinterSetupService::connectionLostStream, this,
        [this](const PrinterSetupDevice& printer) { add(PrinterEvent::ConnectionLost{printer}); });
}

// Cancelling comes first, so no scan is left waiting on a discovery that outlives the bloc.
PrinterBloc::~PrinterBloc()
{
    // Ends the scans' waits; their handlers stop there, as every wait is guarded.
    _cancelActiveScans();
    // Cuts the service connection before the base destructors run, so no loss can be queued into a
    // bloc that is being torn down.
    QObject::disconnect(_connectionLossSubscription);
}

// The user-facing kind name used in the scan status texts, for example "Scanning USB printers".
QString PrinterBloc::kindLabel(PrinterKind kind)
{
    switch (kind) {
    case PrinterKind::network:
        return QStringLiteral("Network");
    case PrinterKind::usb:
        return QStringLiteral("USB");
    case PrinterKind::bluetooth:
        return QStringLiteral("Bluetooth");
    }
    Q_UNREACHABLE();
}

// Replaces the printer that has the same id, or appends it if there is none, then re-sorts the
// whole list by kind rank and then by lowercased name. The sort is stable, so equal keys keep
// their order. The list comes in by value and the new list is returned, so callers must assign the
// result back. Example: upserting USB "b" into [network "A", USB "c"] gives [USB "b", USB "c",
// network "A"].
QList<PrinterSetupDevice> PrinterBloc::_upsertPrinter(QList<PrinterSetupDevice> printers,
                                                      const PrinterSetupDevice& printer)
{
    const QString id = printer.id();
    const auto existing = std::find_if(printers.begin(), printers.end(),
                                       [&id](const PrinterSetupDevice& p) { return p.id() == id; });
    // find_if stops at the first match, so if the list already holds duplicate ids, only the first
    // is replaced.
    if (existing != printers.end()) {
        *existing = printer;
    } else {
        printers.append(printer);
    }
    std::stable_sort(printers.begin(), printers.end(),
                     [](const PrinterSetupDevice& a, const PrinterSetupDevice& b) {
                         const int rankA = kindRank(a.type);
                         const int rankB = kindRank(b.type);
                         if (rankA != rankB) {
                             return rankA < rankB;
                         }
                         // Character-code order of the lowercased names.
                         return a.name.toLower() < b.name.toLower();
                     });
    return printers;
}

// Bluetooth yields no request, and the caller reports it as unsupported. The other kinds take
// their timeouts from the limits given at construction.
std::optional<PrinterBloc::ScanRequest> PrinterBloc::_scanRequestFor(PrinterKind kind) const
{
    switch (kind) {
    case PrinterKind::network:
        return ScanRequest{kind, QStringLiteral("network printers"), _scanLimits.network};
    case PrinterKind::usb:
        return ScanRequest{kind, QStringLiteral("USB printers"), _scanLimits.usb};
    case PrinterKind::bluetooth:
        return std::nullopt;
    }
    Q_UNREACHABLE();
}

// Coroutine handlers are started through run(); the others change state at once and return.
void PrinterBloc::_onEvent(PrinterEvent::Any event)
{
    using namespace PrinterEvent;
    std::visit(
        Overloaded{
            [this](const Started&) { run(_onStarted()); },
            [this](const ScanRequested&) { run(_onScanRequested()); },
            [this](const ScanTypeChanged& e) { _onScanTypeChanged(e.type); },
            [this](const ConnectRequested& e) { run(_onConnectRequested(e.printer)); },
            [this](const DisconnectRequested& e) { run(_onDisconnectRequested(e.printer)); },
            [this](const TestPrintRequested& e) { run(_onTestPrintRequested(e.printer)); },
            [this](const HardwareDisconnected& e) { _onHardwareDisconnected(e.type); },
            [this](const ConnectionLost& e) { _onConnectionLost(e.printer); },
            [this](const PrinterAdded& e) { _onPrinterAdded(e.printer); },
            [this](const PrinterRemoved& e) { _onPrinterRemoved(e.printer); },
            [this](const TicketFormatChanged& e) { _onTicketFormatChanged(e.printer, e.format); },
        },
        event);
}

// A scan is current only while the bloc is open and no later scan has raised scanGeneration. For
// example, once scan 4 starts, scan 3's late finds and its ending are ignored.
bool PrinterBloc::_isCurrentScan(int generation) const
{
    return !isClosed() && generation == scanGeneration;
}

QCoro::Task<void> PrinterBloc::_onStarted()
{
    const QList<PrinterKind> kinds = _service->supportedPrinterTypes();
    std::optional<PrinterKind> scanKind = state().effectiveScanType();
    // A scan kind already chosen wins. Otherwise the first supported kind is used, or none when
    // the service supports no kind.
    if (!scanKind && !kinds.isEmpty()) {
        scanKind = kinds.first();
    }

    PrinterState ready = state();
    ready.selectedScanType = scanKind;
    ready.availableScanTypes = kinds;
    // A failed read leaves addedPrinters as they were in the state.
    try {
        ready.addedPrinters = _repository->getAddedPrinters();
    } catch (const std::exception& error) {
        // The rest of the screen still works; the printers can be added again.
        qCWarning(lcPrinterBloc) << "Reading the printers added by hand failed:" << error.what();
    }
    // Hand-added printers are listed only when the scan kind is network.
    ready.printers = _withAddedPrinters(ready.printers, ready, scanKind);
    // A printer the service already holds wins over the stored selection: it is shown connected at
    // once, and no reconnect is tried.
    if (const std::optional<PrinterSetupDevice> active = _service->activePrinter()) {
        ready.selectedPrinter = active;
        ready.connectedPrinter = active;
        ready.ticketFormat = _storedFormat(*active);
        ready.status = PrinterLifecycleStatus::connected;
        ready.printers = _upsertPrinter(ready.printers, *active);
        emitState(ready);
        co_return;
    }

    std::optional<PrinterSetupDevice> saved;
    try {
        saved = _repository->getSelectedPrinter();
    } catch (const std::exception& error) {
        // Without a readable selection there is nothing to reconnect; the user can still scan.
        qCWarning(lcPrinterBloc) << "Reading the saved printer failed:" << error.what();
    }
    ready.selectedPrinter = saved;
    ready.connectedPrinter.reset();
    ready.ticketFormat = saved ? _storedFormat(*saved) : TicketFormat{};
    ready.status = PrinterLifecycleStatus::disconnected;
    if (saved) {
        ready.printers = _upsertPrinter(ready.printers, *saved);
    }
    // The disconnected state is published before the reconnect, so the saved printer appears in
    // the list while the connection is attempted.
    emitState(ready);
    if (!saved) {
        co_return;
    }

    // Reads state() again so the connecting state builds on what was just published.
    PrinterState connecting = state();
    connecting.status = PrinterLifecycleStatus::connecting;
    connecting.busyPrinterId = saved->id();
    emitState(connecting);

    const bool connected = co_await guarded(_service->connect(*saved));
    // Re-read after the wait, because events handled meanwhile may have changed the state.
    PrinterState next = state();
    next.busyPrinterId.reset();
    if (connected) {
        next.connectedPrinter = saved;
        next.status = PrinterLifecycleStatus::connected;
        next.printers = _upsertPrinter(next.printers, *saved);
    } else {
        next.scanStatus = QStringLiteral("Saved printer unavailable. Reconnect in Printer Setup.");
        next.status = PrinterLifecycleStatus::unavailable;
    }
    emitState(next);
    if (connected) {
        emitEffect(Notice::success(QStringLiteral("Reconnected to saved printer")));
    }
}

QCoro::Task<void> PrinterBloc::_onScanRequested()
{
    // A request during a scan, or while a handler runs, is ignored rather than restarting the
    // scan.
    if (state().isRunning() || state().isScanning) {
        co_return;
    }
    const std::optional<PrinterKind> kind = state().effectiveScanType();
    if (!kind) {
        emitEffect(Notice::error(QStringLiteral("No supported printer interfaces found")));
        co_return;
    }

    // The generation is raised before the older discoveries are cancelled, so their handlers find
    // themselves stale when their waits end.
    const int generation = ++scanGeneration;
    _cancelActiveScans();
    // Shared by this handler, _scanRequest and the printerFound slot, so the list survives
    // whichever of them finishes last.
    auto result = std::make_shared<ScanResult>();
    // The list starts afresh from the connected printer or, failing that, the selected one, plus
    // hand-added printers for network scans.
    if (const auto& kept =
            state().connectedPrinter ? state().connectedPrinter : state().selectedPrinter) {
        result->printers = _upsertPrinter({}, *kept);
    }
    result->printers = _withAddedPrinters(result->printers, state(), kind);
    PrinterState scanning = state();
    scanning.isScanning = true;
    scanning.scanStatus = QStringLiteral("Scanning %1 printers").arg(kindLabel(*kind));
    scanning.printers = result->printers;
    emitState(scanning);

    const std::optional<ScanRequest> request = _scanRequestFor(*kind);
    // An unsupported kind still ends the scan with isScanning cleared, a timestamp and the kept
    // printers.
    if (!request) {
        PrinterState unsupported = state();
        unsupported.isScanning = false;
        unsupported.scanStatus =
            QStringLiteral("%1 printers are not supported here").arg(kindLabel(*kind));
        unsupported.lastScanAt = _clock->now();
        unsupported.printers = result->printers;
        emitState(unsupported);
        co_return;
    }

    PrinterState labelled = state();
    labelled.scanStatus = QStringLiteral("Scanning %1").arg(request->label);
    emitState(labelled);
    co_await guarded(_scanRequest(result, *request, generation));
    // A stale or closed scan publishes nothing, so it cannot overwrite a newer scan's list.
    if (!_isCurrentScan(generation)) {
        co_return;
    }

    PrinterState done = state();
    const qsizetype count = result->printers.size();
    // The count includes the kept and hand-added printers, not only the ones found. One printer
    // reads "1 printer found" and three read "3 printers found".
    if (count == 0) {
        done.scanStatus = QStringLiteral("No printers found");
    } else {
        done.scanStatus =
            QStringLiteral("%1 %2 found").arg(count).arg(count == 1 ? "printer" : "printers");
    }
    done.isScanning = false;
    done.lastScanAt = _clock->now();
    done.printers = result->printers;
    emitState(done);
    // The failure notice appears only when the list is empty and the scan recorded an error; a
    // timeout with printers listed stays silent.
    if (count == 0 && !result->errors.isEmpty()) {
        emitEffect(Notice::error(QStringLiteral("Printer scan failed")));
    }
}

// Runs one discovery. The discovery is owned by _scanListeners, and listener is a QPointer, so it
// reads null once cancelling deletes the discovery.
QCoro::Task<void> PrinterBloc::_scanRequest(std::shared_ptr<ScanResult> result,
                                            ScanRequest request, int generation)
{
    std::unique_ptr<PrinterDiscovery> discovery = _service->discover(request.timeout, request.kind);
    const QPointer<PrinterDiscovery> listener = discovery.get();
    // Using the discovery as the context object ends this connection when the discovery is
    // deleted. Each find is merged and published at once, so the list grows during the scan.
    QObject::connect(listener, &PrinterDiscovery::printerFound, listener,
                     [this, result, generation](const PrinterSetupDevice& printer) {
                         if (!_isCurrentScan(generation)) {
                             return;
                         }
                         result->printers = _upsertPrinter(result->printers, printer);
                         PrinterState found = state();
                         found.printers = result->printers;
                         emitState(found);
                     });
    // From here, the discovery's lifetime belongs to _scanListeners.
    _scanListeners.push_back(std::move(discovery));

    // Cancelling deletes the discovery, which ends this wait at once.
    SignalWait end(request.timeout);
    // The wait ends on finished or on destruction, and a timeout after request.timeout yields
    // false.
    end.on(listener.data(), &PrinterDiscovery::finished).on(listener.data(), &QObject::destroyed);
    const bool ended = co_await guarded(signalled(std::move(end)));
    // Only a timeout records an error; a cancelled scan ends as if it had finished, and its caller
    // then drops it as stale.
    if (!ended) {
        result->errors << QStringLiteral("Scan timed out for %1").arg(request.label);
    }
    // Removes only this scan's discovery. If cancelling already deleted it, listener.data() is
    // null, matches no entry, and nothing is removed.
    std::erase_if(_scanListeners, [&listener](const std::unique_ptr<PrinterDiscovery>& running) {
        return running.get() == listener.data();
    });
}

void PrinterBloc::_cancelActiveScans()
{
    // Deleting a discovery stops its delivery and ends the wait of the scan that listens to it.
    _scanListeners.clear();
}

void PrinterBloc::_onScanTypeChanged(PrinterKind type)
{
    // Changing kind during a scan or a running handler is ignored, as is choosing the kind already
    // selected.
    if (state().isScanning || state().isRunning() || state().selectedScanType == type) {
        return;
    }
    PrinterState next = state();
    next.selectedScanType = type;
    next.scanStatus = QStringLiteral("Ready to scan %1 printers").arg(kindLabel(type));
    next.printers.clear();
    // The connected or selected printer stays listed even when it is of another kind than the new
    // one.
    if (const auto& kept = next.connectedPrinter ? next.connectedPrinter : next.selectedPrinter) {
        next.printers << *kept;
    }
    next.printers = _withAddedPrinters(next.printers, next, type);
    emitState(next);
}

QCoro::Task<void> PrinterBloc::_onConnectRequested(PrinterSetupDevice printer)
{
    if (state().isRunning()) {
        co_return;
    }
    // Asking again for the printer already connected only gives a success notice.
    if (state().isConnected(printer)) {
        emitEffect(Notice::success(QStringLiteral("Printer already connected")));
        co_return;
    }
    // Only one printer may be connected at a time, so a different connected printer blocks the
    // request.
    if (state().connectedPrinter) {
        emitEffect(Notice::error(QStringLiteral("Disconnect the current printer first")));
        co_return;
    }

    PrinterState connecting = state();
    connecting.status = PrinterLifecycleStatus::connecting;
    connecting.busyPrinterId = printer.id();
    emitState(connecting);

    const bool connected = co_await guarded(_service->connect(printer));
    bool saved = false;
    // Success needs both the connection and the saved selection; a failed save is treated as a
    // failed connect.
    if (connected) {
        try {
            _repository->saveSelectedPrinter(printer);
            saved = true;
        } catch (const std::exception& error) {
            qCWarning(lcPrinterBloc) << "Saving the connected printer failed:" << error.what();
        }
    }
    if (connected && !saved) {
        // Unsaved, the connection would hold the manager while the screen offers "Connect".
        const bool closed = co_await guarded(_service->disconnect(printer));
        // If closing the unsaved connection fails as well, the service is told through
        // markDisconnectedByType to drop that kind's connection.
        if (!closed) {
            _service->markDisconnectedByType(printer.type);
        }
    }
    PrinterState next = state();
    next.busyPrinterId.reset();
    if (saved) {
        next.selectedPrinter = printer;
        next.connectedPrinter = printer;
        next.ticketFormat = _storedFormat(printer);
        next.status = PrinterLifecycleStatus::connected;
        next.printers = _upsertPrinter(next.printers, printer);
        // Its row replaced any other printer stored at the same address.
        next.addedPrinters.removeIf([&printer](const PrinterSetupDevice& p) {
            return p.storageAddress() == printer.storageAddress() && p.id() != printer.id();
        });
    } else {
        next.connectedPrinter.reset();
        next.status = PrinterLifecycleStatus::disconnected;
    }
    emitState(next);
    emitEffect(saved ? Notice::success(QStringLiteral("Printer connected"))
                     : Notice::error(QStringLiteral("Could not connect printer")));
}

QCoro::Task<void> PrinterBloc::_onDisconnectRequested(PrinterSetupDevice printer)
{
    if (state().isRunning()) {
        co_return;
    }
    if (!state().isConnected(printer)) {
        emitEffect(Notice::error(QStringLiteral("Printer is not connected")));
        co_return;
    }

    PrinterState disconnecting = state();
    disconnecting.status = PrinterLifecycleStatus::disconnecting;
    disconnecting.busyPrinterId = printer.id();
    emitState(disconnecting);

    const bool disconnected = co_await guarded(_service->disconnect(printer));
    bool cleared = false;
    // The stored selection is cleared only after the service has actually disconnected.
    if (disconnected) {
        try {
            _repository->clearSelectedPrinter(printer);
            cleared = true;
        } catch (const std::exception& error) {
            qCWarning(lcPrinterBloc) << "Clearing the selected printer failed:" << error.what();
        }
    }
    PrinterState next = state();
    next.busyPrinterId.reset();
    if (cleared) {
        next.selectedPrinter.reset();
        next.ticketFormat = TicketFormat{};
        next.connectedPrinter.reset();
        next.status = PrinterLifecycleStatus::disconnected;
    } else {
        next.status = PrinterLifecycleStatus::connected;
    }
    emitState(next);
    emitEffect(cleared ? Notice::success(QStringLiteral("Printer disconnected"))
                       : Notice::error(QStringLiteral("Could not disconnect printer")));
}

QCoro::Task<void> PrinterBloc::_onTestPrintRequested(PrinterSetupDevice printer)
{
    if (state().isRunning()) {
        co_return;
    }
    if (!state().isConnected(printer)) {
        emitEffect(Notice::error(QStringLiteral("Connect printer before test print")));
        co_return;
    }

    PrinterState printing = state();
    printing.status = PrinterLifecycleStatus::printing;
    printing.testingPrinterId = printer.id();
    emitState(printing);

    // The format is read from the repository rather than from the state.
    const TicketFormat format = _storedFormat(printer);
    const bool sent = co_await guarded(_service->sendTestPrint(printer, format));
    // The link is checked after the print whatever its result, since a print may end with the
    // printer gone.
    const bool stillConnected = _service->isConnectedTo(printer);
    bool recorded = true;
    if (!stillConnected) {
        try {
            _repository->markPrinterDisconnected(printer);
        } catch (const std::exception& error) {
            qCWarning(lcPrinterBloc) << "Marking the printer disconnected failed:" << error.what();
            recorded = false;
        }
    }
    PrinterState next = state();
    next.testingPrinterId.reset();
    if (stillConnected) {
        next.connectedPrinter = printer;
        next.status = PrinterLifecycleStatus::connected;
    } else {
        next.connectedPrinter.reset();
        next.status = PrinterLifecycleStatus::disconnected;
    }
    emitState(next);
    // Success needs the print to be sent and, if the link dropped, the disconnect to be recorded
    // too.
    emitEffect(sent && recorded ? Notice::success(QStringLiteral("Test print sent"))
                                : Notice::error(QStringLiteral("Test print failed")));
}

// Falls back to a default TicketFormat when the read throws, so callers always get a format.
TicketFormat PrinterBloc::_storedFormat(const PrinterSetupDevice& printer)
{
    try {
        return _repository->getTicketFormat(printer);
    } catch (const std::exception& error) {
        qCWarning(lcPrinterBloc) << "Reading the printer's ticket format failed:" << error.what();
        return TicketFormat{};
    }
}

void PrinterBloc::_onTicketFormatChanged(const PrinterSetupDevice& printer, TicketFormat format)
{
    PrinterState next = state();
    // Only the selected printer's format is saved; a change for any other printer is ignored
    // without a notice.
    if (!next.isSelected(printer)) {
        return;
    }
    try {
        _repository->saveTicketFormat(printer, format);
    } catch (const std::exception& error) {
        qCWarning(lcPrinterBloc) << "Saving the printer's ticket format failed:" << error.what();
        emitEffect(Notice::error(QStringLiteral("Could not save printer settings")));
        return;
    }
    // The state changes only after the repository has accepted the format.
    next.ticketFormat = format;
    emitState(next);
}

// Failures are only logged, because this runs on losses the user did not cause.
void PrinterBloc::_markDisconnected(const PrinterSetupDevice& printer)
{
    try {
        _repository->markPrinterDisconnected(printer);
    } catch (const std::exception& error) {
        qCWarning(lcPrinterBloc) << "Marking the printer disconnected failed:" << error.what();
    }
}

void PrinterBloc::_onHardwareDisconnected(PrinterKind type)
{
    const std::optional<PrinterSetupDevice> connected = state().connectedPrinter;
    // Matching is by kind only: any connected printer of that kind is treated as gone.
    if (!connected || connected->type != type) {
        return;
    }
    // The service is told first, then the repository, then the state; busy and testing ids are
    // cleared so no operation still shows as running.
    _service->markDisconnectedByType(type);
    _markDisconnected(*connected);
    PrinterState next = state();
    next.connectedPrinter.reset();
    next.status = PrinterLifecycleStatus::disconnected;
    next.busyPrinterId.reset();
    next.testingPrinterId.reset();
    emitState(next);
    emitEffect(Notice::error(QStringLiteral("Printer disconnected")));
}

void PrinterBloc::_onConnectionLost(const PrinterSetupDevice& printer)
{
    // Losses of a printer that is not the connected one, including late ones after a disconnect,
    // are ignored.
    if (!state().isConnected(printer)) {
        return;
    }
    _markDisconnected(printer);
    PrinterState next = state();
    next.connectedPrinter.reset();
    next.status = PrinterLifecycleStatus::disconnected;
    next.busyPrinterId.reset();
    next.testingPrinterId.reset();
    emitState(next);
    emitEffect(Notice::error(QStringLiteral("Printer connection lost")));
}

// Only network listings take the hand-added printers; for any other kind, or none, the list comes
// back unchanged.
QList<PrinterSetupDevice> PrinterBloc::_withAddedPrinters(QList<PrinterSetupDevice> printers,
                                                          const PrinterState& state,
                                                          std::optional<PrinterKind> kind)
{
    if (kind == PrinterKind::network) {
        for (const PrinterSetupDevice& added : state.addedPrinters) {
            printers = _upsertPrinter(printers, added);
        }
    }
    return printers;
}

void PrinterBloc::_onPrinterAdded(const PrinterSetupDevice& printer)
{
    // The printer is saved first; if the save fails, the state is left untouched.
    try {
        _repository->saveAddedPrinter(printer);
    } catch (const std::exception& error) {
        qCWarning(lcPrinterBloc) << "Saving the printer added by hand failed:" << error.what();
        emitEffect(Notice::error(QStringLiteral("Could not save printer")));
        return;
    }
    PrinterState next = state();
    // One stored printer per address: the new one replaced any other kept there.
    next.addedPrinters.removeIf([&printer](const PrinterSetupDevice& p) {
        return p.storageAddress() == printer.storageAddress();
    });
    // addedPrinters is not sorted, so the new printer goes last, while the visible list is
    // re-sorted by _upsertPrinter.
    next.addedPrinters << printer;
    next.printers = _upsertPrinter(next.printers, printer);
    emitState(next);
}

void PrinterBloc::_onPrinterRemoved(const PrinterSetupDevice& printer)
{
    if (state().isRunning()) {
        return;
    }
    // A connected printer cannot be removed; it has to be disconnected first.
    if (state().isConnected(printer)) {
        emitEffect(Notice::error(QStringLiteral("Disconnect the current printer first")));
        return;
    }
    try {
        _repository->removeAddedPrinter(printer);
    } catch (const std::exception& error) {
        qCWarning(lcPrinterBloc) << "Removing the printer added by hand failed:" << error.what();
        emitEffect(Notice::error(QStringLiteral("Could not remove printer")));
        return;
    }
    PrinterState next = state();
    const auto samePrinter = [id = printer.id()](const PrinterSetupDevice& p) {
        return p.id() == id;
    };
    // Matching by id removes the printer from both lists but leaves other printers at the same
    // address.
    next.addedPrinters.removeIf(samePrinter);
    next.printers.removeIf(samePrinter);
    // A printer that was selected but not connected also loses its selection and its format in the
    // state.
    if (next.isSelected(printer)) {
        next.selectedPrinter.reset();
        next.ticketFormat = TicketFormat{};
    }
    emitState(next);
    emitEffect(Notice::success(QStringLiteral("Printer removed")));
}
