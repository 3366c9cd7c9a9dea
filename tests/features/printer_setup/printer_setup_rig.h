#pragma once

// The printer setup logic on real parts: the connection manager, stored printers in a temporary
// database, and loopback printers. The scan looks at 127.0.0.x on the printers' port, so nothing
// ever leaves the machine.

#include "features/printer_setup/bloc/printer_bloc.h"
#include "printing/setup/printer_helper.h"
#include "printing/storage/printer_persistence_service.h"
#include "printing/transports/installed_printer_transport.h"
#include "printing/transports/local_address_source.h"
#include "support/effect_log.h"
#include "support/fake_clock.h"
#include "support/temp_database.h"
#include "support/wait.h"
#include "virtual_printer/virtual_printer.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace printersetuptest {

using namespace std::chrono_literals;

class LoopbackAddress final : public LocalAddressSource {
public:
    std::optional<QHostAddress> localIpv4Address() const override
    {
        return QHostAddress(QStringLiteral("127.0.0.77"));
    }
};

// No installed printers: the USB scan finds nothing and opening one fails.
class NoInstalledPrinters final : public InstalledPrinterTransport {
public:
    QCoro::Task<QStringList> installedPrinters(std::chrono::milliseconds) override { co_return {}; }
    QCoro::Task<bool> open(QString, std::chrono::milliseconds) override { co_return false; }
    QCoro::Task<bool> write(QByteArray, std::chrono::milliseconds) override { co_return false; }
    QCoro::Task<bool> close(std::chrono::milliseconds) override { co_return true; }
};

// Printers on 127.0.0.1 and 127.0.0.2 listening on one port, which is also the scan's port.
class PrinterSetupRig {
public:
    PrinterSetupRig()
    {
        EXPECT_TRUE(first.listen(QHostAddress(QStringLiteral("127.0.0.1"))))
            << first.errorString().toStdString();
        // The same port on a second loopback address; the scan probes that port everywhere.
        EXPECT_TRUE(second.listen(QHostAddress(QStringLiteral("127.0.0.2")), first.port()))
            << second.errorString().toStdString();
        service = std::make_shared<PrinterHelper>(
            std::make_shared<NoInstalledPrinters>(), std::make_shared<LoopbackAddress>(), clock,
            PrinterConnectionSettings{.connectLimit = 2s,
                                      .sendLimit = 1s,
                                      .closeLimit = 300ms,
                                      .scanPort = first.port()});
        repository = std::make_shared<PrinterPersistenceService>(database.appDatabase(), clock);
    }

    ~PrinterSetupRig()
    {
        if (bloc) {
            // Let handlers still waiting on printers finish before the parts go away.
            waitUntil([this] { return bloc->runningHandlers() == 0; }, 10s);
        }
    }

    PrinterBloc& startBloc(PrinterScanLimits limits = quickScans)
    {
        bloc = std::make_unique<PrinterBloc>(service, repository, clock, limits);
        notices = std::make_unique<EffectLog<Notice>>(*bloc);
        bloc->add(PrinterEvent::Started{});
        waitForIdle();
        return *bloc;
    }

    bool waitForIdle(std::chrono::milliseconds limit = 10s)
    {
        return waitUntil([this] { return bloc->runningHandlers() == 0; }, limit);
    }

    static PrinterSetupDevice printerAt(const VirtualPrinter& printer)
    {
        const QString address = printer.address().toString();
        return PrinterSetupDevice{.name = QStringLiteral("%1:%2").arg(address).arg(printer.port()),
                                  .type = PrinterKind::network,
                                  .address = address,
                                  .port = printer.port()};
    }

    // Long enough for every loopback probe to answer, short enough to keep the tests quick.
    static constexpr PrinterScanLimits quickScans{.network = 3s, .usb = 1s};

    TempDatabase database;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(Instant{} + 1'000'000h);
    VirtualPrinter first;
    VirtualPrinter second;
    std::shared_ptr<PrinterHelper> service;
    std::shared_ptr<PrinterPersistenceService> repository;
    std::unique_ptr<PrinterBloc> bloc;
    // What the state machine told since startBloc.
    std::unique_ptr<EffectLog<Notice>> notices;
};

} // namespace printersetuptest
