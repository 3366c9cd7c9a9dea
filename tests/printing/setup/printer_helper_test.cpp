/*
 * Exercises PrinterHelper against a local virtual network printer and a fake installed-printer
 * transport. It covers connecting, sending, disconnecting, refreshing, test prints, discovery and
 * status queries. Each case is judged by the returned values, the bytes the printer receives, the
 * helper's log lines and its connection-lost signals. The fixture starts the virtual printer
 * listening, derives a network device for it, and builds a helper with short limits and a fixed
 * local address. useSettings rebuilds the helper so a test can change the limits or the address
 * source.
 */
#include "printing/setup/printer_helper.h"

#include "printing/fake_installed_printers.h"
#include "printing/printing_test_support.h"
#include "printing/transports/local_address_source.h"
#include "printing/transports/network_interface_address_source.h"
#include "support/fake_clock.h"
#include "support/scoped_time_zone.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace printingtest;

namespace {

// Short limits keep the time-limit tests quick; the behaviour does not depend on their size.
const PrinterConnectionSettings quickLimits{
    .connectLimit = 400ms, .sendLimit = 500ms, .closeLimit = 300ms};

// Timers may fire a little early or late.
constexpr double timerSlack = 0.05;

// A local-address source whose answer comes from a function, so a test can give an address, give
// nothing, or throw.
class AnsweringAddressSource final : public LocalAddressSource {
public:
    explicit AnsweringAddressSource(std::function<std::optional<QHostAddress>()> answer)
        : _answer(std::move(answer))
    {
    }
    std::optional<QHostAddress> localIpv4Address() const override { return _answer(); }

private:
    std::function<std::optional<QHostAddress>()> _answer;
};

// Each lookup builds the same fixed address; only the pointer is captured, so the text must
// outlive the source, which string literals do.
std::shared_ptr<AnsweringAddressSource> addressOf(const char* address)
{
    return std::make_shared<AnsweringAddressSource>(
        [address] { return QHostAddress(QString::fromLatin1(address)); });
}

class PrinterHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The device below takes the printer's address and port, which are only usable once
        // listening has succeeded.
        ASSERT_TRUE(printer.listen()) << printer.errorString().toStdString();
        counter = networkPrinter(printer);
        useSettings(quickLimits);
    }

    // Replaces any earlier helper. The signal's context object is the helper itself, so the old
    // connection goes away with the old helper, while losses keeps what was recorded so far.
    void useSettings(PrinterConnectionSettings settings,
                     std::shared_ptr<LocalAddressSource> addressSource = addressOf("127.0.0.77"))
    {
        // installed and clock are shared with the helper, so tests can change their answers after
        // it is built.
        helper =
            std::make_unique<PrinterHelper>(installed, std::move(addressSource), clock, settings);
        QObject::connect(helper.get(), &PrinterSetupService::connectionLostStream, helper.get(),
                         [this](const PrinterSetupDevice& lost) { losses << lost.id(); });
    }

    QString id() const { return counter.id(); }

    ScopedTimeZone zone{"Asia/Kolkata"};
    VirtualPrinter printer;
    std::shared_ptr<FakeInstalledPrinters> installed = std::make_shared<FakeInstalledPrinters>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::unique_ptr<PrinterHelper> helper;
    QStringList losses;
    // Catches the printer category's lines for the whole test; only one PrinterLog may be alive at
    // a time.
    PrinterLog log;
    PrinterSetupDevice counter;
};

} // namespace

TEST_F(PrinterHelperTest, ConnectsSendsAndDisconnects)
{
    const QByteArray ticket = QByteArray("\x1b@Rs.120.00 \xe2\x82\xb9\n", 17);

    EXPECT_EQ(await(helper->connect(counter)), true);
    EXPECT_TRUE(helper->isConnectedTo(counter));
    EXPECT_EQ(helper->activePrinter(), counter);
    // An empty ticket is refused with false.
    EXPECT_EQ(await(helper->sendBytes(counter, QByteArray())), false);
    EXPECT_EQ(await(helper->sendBytes(counter, ticket)), true);
    // Bytes reach the virtual printer asynchronously, so wait until all of them have arrived
    // before comparing them byte for byte.
    ASSERT_TRUE(waitUntil([&] { return printer.received().size() >= ticket.size(); }));
    EXPECT_EQ(printer.received(), ticket);

    EXPECT_EQ(await(helper->disconnect(counter)), true);
    EXPECT_FALSE(helper->isConnectedTo(counter));
    EXPECT_TRUE(waitUntil([&] { return printer.openConnections() == 0; }));
    EXPECT_EQ(await(helper->disconnect(counter)), true) << "nothing active: nothing to do";

    // Each operation logs a start line and a success line; the second disconnect, with nothing
    // active, logs nothing.
    EXPECT_EQ(log.lines(), (QStringList{
                               "connect start printer=" + id(),
                               "connect success printer=" + id(),
                               "send start printer=" + id() + " bytes=17",
                               "send success printer=" + id(),
                               "disconnect start printer=" + id(),
                               "disconnect success printer=" + id(),
                           }));
    // A disconnect the caller asked for is never announced as a lost connection.
    EXPECT_TRUE(losses.isEmpty());
}

TEST_F(PrinterHelperTest, KeepsOneActivePrinter)
{
    VirtualPrinter other;
    ASSERT_TRUE(other.listen());
    const PrinterSetupDevice kitchen = networkPrinter(other, QStringLiteral("Kitchen"));
    const PrinterSetupDevice pocket{
        .name = "Pocket", .type = PrinterKind::bluetooth, .address = "AA:BB"};
    ASSERT_EQ(await(helper->connect(counter)), true);

    // Connecting again to the active printer succeeds without opening anything. A different
    // printer is refused while one is active, and a bluetooth printer is refused as an unsupported
    // type.
    EXPECT_EQ(await(helper->connect(counter)), true);
    EXPECT_EQ(await(helper->connect(kitchen)), false);
    EXPECT_EQ(await(helper->connect(pocket)), false);
    EXPECT_EQ(await(helper->disconnect(kitchen)), false);
    EXPECT_EQ(await(helper->sendBytes(kitchen, "x")), false);

    EXPECT_TRUE(helper->isConnectedTo(counter));
    // Only the first connect reached a printer; the repeated connect opened no second socket.
    EXPECT_EQ(printer.acceptedConnections(), 1);
    EXPECT_EQ(other.acceptedConnections(), 0);
    // mid(2) skips the start and success lines of the first connect.
    EXPECT_EQ(log.lines().mid(2),
              (QStringList{
                  "connect ignored already connected printer=" + id(),
                  "connect rejected active=" + id() + " requested=" + kitchen.id(),
                  "connect rejected unsupported type=bluetooth",
                  "disconnect rejected active=" + id() + " requested=" + kitchen.id(),
                  "send rejected not connected printer=" + kitchen.id(),
              }));
}

TEST_F(PrinterHelperTest, RefusesNetworkAddressesItCannotUseWithoutTryingThem)
{
    struct Case {
        std::optional<QString> address;
        int port;
        QString error;
    };
    const QString local = printer.address().toString();
    // Only dotted IPv4 addresses with four in-range parts are accepted, so host names, short
    // forms, out-of-range parts and IPv6 all fail. Ports 0 and 65536 fail, showing that the
    // accepted range lies inside 1 to 65535.
    const Case cases[] = {
        {std::nullopt, printer.port(), "Network printer IP address is missing."},
        {"  ", printer.port(), "Network printer IP address is missing."},
        {"localhost", printer.port(), "Invalid network printer IP address: localhost"},
        {"printer.local", printer.port(), "Invalid network printer IP address: printer.local"},
        {"127.0.1", printer.port(), "Invalid network printer IP address: 127.0.1"},
        {"127.0.0.256", printer.port(), "Invalid network printer IP address: 127.0.0.256"},
        {"::1", printer.port(), "Invalid network printer IP address: ::1"},
        {local, 0, "Invalid network printer port: 0"},
        {local, 65536, "Invalid network printer port: 65536"},
    };
    // Each device fails validation before any socket is opened, as the zero accepted connections
    // after the loop confirm.
    for (const Case& c : cases) {
        const PrinterSetupDevice bad{
            .name = "Bad", .type = PrinterKind::network, .address = c.address, .port = c.port};
        SCOPED_TRACE(bad.id().toStdString());
        EXPECT_EQ(await(helper->connect(bad)), false);
        EXPECT_EQ(log.lines().last(),
                  "connect exception printer=" + bad.id() + " error=" + c.error);
        EXPECT_EQ(helper->activePrinter(), std::nullopt);
    }
    EXPECT_EQ(printer.acceptedConnections(), 0);
}

TEST_F(PrinterHelperTest, RefusedConnectionFailsAtOnceInsteadOfWaitingForTheLimit)
{
    // Uses the default limits instead of the quick ones, so a failure within a second shows the
    // refusal is reported as soon as it happens, not when the connect limit runs out.
    useSettings(PrinterConnectionSettings{});
    printer.refuseConnections();
    QElapsedTimer timer;
    timer.start();

    EXPECT_EQ(await(helper->connect(counter)), false);

    EXPECT_LT(elapsed(timer), 1s);
    EXPECT_TRUE(log.lines().last().startsWith("connect exception printer=" + id() + " error="))
        << log.lines().last().toStdString();
}

TEST_F(PrinterHelperTest, UnansweredConnectionGivesUpAtTheConnectLimit)
{
    ASSERT_TRUE(printer.stopAnswering());
    QElapsedTimer timer;
    timer.start();

    EXPECT_EQ(await(helper->connect(counter)), false);

    // With a 400 ms limit and 5% slack, the failure must come no earlier than 380 ms and before
    // 900 ms.
    EXPECT_GE(elapsed(timer), quickLimits.connectLimit * (1 - timerSlack));
    EXPECT_LT(elapsed(timer), quickLimits.connectLimit + 500ms);
    EXPECT_EQ(helper->activePrinter(), std::nullopt);
    EXPECT_EQ(printer.acceptedConnections(), 0);
}

TEST_F(PrinterHelperTest, RefusesWorkThatWouldOverlapARunningRefresh)
{
    // The refresh is started but not awaited, so it is still running while each call below is
    // decided.
    QCoro::Task<bool> refreshing = helper->refreshConnection(counter);

    // Each of these is decided before anything else runs.
    EXPECT_EQ(await(helper->sendBytes(counter, "x")), false);
    EXPECT_EQ(await(helper->connect(counter)), false);
    EXPECT_EQ(await(helper->disconnect(counter)), false);
    EXPECT_EQ(await(helper->refreshConnection(counter)), false);
    // Only after all the refused calls does the refresh run to its end, leaving the printer
    // connected.
    EXPECT_EQ(await(std::move(refreshing)), true);
    EXPECT_TRUE(helper->isConnectedTo(counter));

    EXPECT_EQ(log.lines(), (QStringList{
                               "refresh start printer=" + id(),
                               "send rejected busy printer=" + id(),
                               "connect rejected busy printer=" + id(),
                               "disconnect rejected busy printer=" + id(),
                               "refresh rejected busy printer=" + id(),
                               "refresh success printer=" + id(),
                           }));
}

TEST_F(PrinterHelperTest, RefreshOpensAFreshConnectionAndAnnouncesAFailure)
{
    ASSERT_EQ(await(helper->connect(counter)), true);

    EXPECT_EQ(await(helper->refreshConnection(counter)), true);
    // The refresh opened a second connection, and the old one is closed, which leaves one open.
    EXPECT_EQ(printer.acceptedConnections(), 2);
    EXPECT_TRUE(waitUntil([&] { return printer.openConnections() == 1; }));
    EXPECT_TRUE(losses.isEmpty());

    // A refresh that cannot reconnect drops the active printer and announces it as lost, unlike a
    // disconnect.
    printer.refuseConnections();
    EXPECT_EQ(await(helper->refreshConnection(counter)), false);
    EXPECT_EQ(helper->activePrinter(), std::nullopt);
    EXPECT_EQ(losses, QStringList{id()});
    EXPECT_TRUE(log.lines().last().startsWith("refresh exception printer=" + id() + " error="));
}

TEST_F(PrinterHelperTest, PrinterHangingUpWhileIdleIsAnnounced)
{
    ASSERT_EQ(await(helper->connect(counter)), true);

    printer.hangUp();

    ASSERT_TRUE(waitUntil([&] { return !losses.isEmpty(); }));
    // Waits a little longer so that a second announcement would show up before the count is
    // checked.
    QTest::qWait(50);
    EXPECT_EQ(losses, QStringList{id()});
    EXPECT_EQ(helper->activePrinter(), std::nullopt);
    EXPECT_EQ(log.lines().last(), "network socket closed printer=" + id());
}

TEST_F(PrinterHelperTest, DisconnectIsNotALossEvenWhenThePrinterHangsUpMeanwhile)
{
    ASSERT_EQ(await(helper->connect(counter)), true);

    printer.hangUp();
    EXPECT_EQ(await(helper->disconnect(counter)), true);

    // Gives a late socket-closed event time to arrive; after a requested disconnect it must not
    // count as a loss.
    QTest::qWait(100);
    EXPECT_TRUE(losses.isEmpty());
    EXPECT_EQ(helper->activePrinter(), std::nullopt);
}

TEST_F(PrinterHelperTest, MarkingAKindDisconnectedDropsItsPrinterQuietly)
{
    ASSERT_EQ(await(helper->connect(counter)), true);

    // Marking a different kind leaves the network printer connected.
    helper->markDisconnectedByType(PrinterKind::usb);
    EXPECT_TRUE(helper->isConnectedTo(counter));

    helper->markDisconnectedByType(PrinterKind::network);
    EXPECT_EQ(helper->activePrinter(), std::nullopt);
    EXPECT_TRUE(waitUntil([&] { return printer.openConnections() == 0; }));
    // Dropping a printer by marking its kind is not announced as a loss.
    EXPECT_TRUE(losses.isEmpty());
    EXPECT_EQ(log.lines().last(), "connection marked disconnected type=network");
}

TEST_F(PrinterHelperTest, StalledSendFailsAtTheSendLimitAndDropsThePrinter)
{
    // The printer stops reading, so the socket buffers fill up and the send stalls.
    printer.setReading(false);
    ASSERT_EQ(await(helper->connect(counter)), true);
    // Far more than the system buffers between the two ends can hold.
    const QByteArray ticket(16 * 1024 * 1024, 'x');
    QElapsedTimer timer;
    timer.start();

    EXPECT_EQ(await(helper->sendBytes(counter, ticket)), false);

    EXPECT_GE(elapsed(timer), quickLimits.sendLimit * (1 - timerSlack));
    // The lower bound is 475 ms. The upper bound leaves room for the send limit, the close limit
    // and slack: 500 + 300 + 500 = 1300 ms.
    EXPECT_LT(elapsed(timer), quickLimits.sendLimit + quickLimits.closeLimit + 500ms);
    EXPECT_EQ(helper->activePrinter(), std::nullopt);
    EXPECT_EQ(losses, QStringList{id()});
    EXPECT_TRUE(log.lines().contains("send exception printer=" + id() +
                                     " error=The printer did not take the ticket within 500 ms"))
        << log.lines().join('\n').toStdString();
}

TEST_F(PrinterHelperTest, PrinterHangingUpMidTicketFailsTheSendAndIsAnnouncedOnce)
{
    printer.setReading(false);
    ASSERT_EQ(await(helper->connect(counter)), true);
    QCoro::Task<bool> sending = helper->sendBytes(counter, QByteArray(16 * 1024 * 1024, 'x'));
    // Gives the stalled send time to start writing before the printer hangs up.
    QTest::qWait(50);

    printer.hangUp();

    EXPECT_EQ(await(std::move(sending)), false);
    QTest::qWait(50);
    // The hang-up during a send ends in exactly one announced loss.
    EXPECT_EQ(losses, QStringList{id()});
    EXPECT_EQ(helper->activePrinter(), std::nullopt);
}

TEST_F(PrinterHelperTest, TestPrintRefreshesAndPrintsTheTestTicket)
{
    // 08:35:09 UTC reads as 14:05:09 in Kolkata (UTC+05:30), which is the time the ticket must
    // show.
    clock->set(Instant(std::chrono::sys_days(2026y / 3 / 7) + 8h + 35min + 9s));
    counter.name = QStringLiteral("Café ₹");

    EXPECT_EQ(await(helper->sendTestPrint(counter, {.nonAsciiText = NonAsciiText::utf8})), true);

    // Texts go out one byte per character: é is E9, and ₹ (U+20B9) keeps its low byte B9.
    const QByteArray expected =
        expectedTestTicket("Caf\xe9 \xb9", "Network", "2026-03-07 14:05:09");
    ASSERT_TRUE(waitUntil([&] { return printer.received().size() >= expected.size(); }));
    // Comparing hex dumps makes any mismatch readable byte by byte.
    EXPECT_EQ(printer.received().toHex(' '), expected.toHex(' '));
}

TEST_F(PrinterHelperTest, InstalledPrintersGoThroughThePlatformTransport)
{
    installed->names = {"Counter"};
    const PrinterSetupDevice usb{.name = "Counter", .type = PrinterKind::usb};
    const PrinterSetupDevice missing{.name = "Nope", .type = PrinterKind::usb};

    EXPECT_EQ(await(helper->connect(missing)), false);
    EXPECT_EQ(await(helper->connect(usb)), true);
    EXPECT_EQ(await(helper->sendBytes(usb, "ticket")), true);
    EXPECT_EQ(await(helper->refreshConnection(usb)), true);
    EXPECT_EQ(await(helper->disconnect(usb)), true);
    EXPECT_EQ(installed->written, "ticket");
    // Each transport call carries its own limit from quickLimits: 400 for open, 500 for write and
    // 300 for close. The refresh shows up as a close followed by a new open, and the failed open
    // of the missing printer is never closed.
    EXPECT_EQ(installed->calls, (QStringList{"open Nope 400", "open Counter 400", "write 6 500",
                                             "close 300", "open Counter 400", "close 300"}));

    // A failed write drops the active printer and announces it as lost.
    installed->writeSucceeds = false;
    ASSERT_EQ(await(helper->connect(usb)), true);
    EXPECT_EQ(await(helper->sendBytes(usb, "ticket")), false);
    EXPECT_EQ(helper->activePrinter(), std::nullopt);
    EXPECT_EQ(losses, QStringList{usb.id()});

    // A throwing transport turns connect into false and puts the exception text in the log.
    installed->failure = "the printing system is not running";
    EXPECT_EQ(await(helper->connect(usb)), false);
    EXPECT_EQ(log.lines().last(), "connect exception printer=usb:Counter error=the printing "
                                  "system is not running");
}

TEST_F(PrinterHelperTest, NetworkScanFindsThePrintersOfTheLocalSubnet)
{
    // Three printers at one port on 127.0.0.x. The one at 127.0.0.1 also keeps other tests from
    // taking that port there while the scan runs.
    VirtualPrinter first;
    ASSERT_TRUE(first.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
    const quint16 port = first.port();
    VirtualPrinter third;
    VirtualPrinter last;
    ASSERT_TRUE(third.listen(QHostAddress(QStringLiteral("127.0.0.3")), port));
    ASSERT_TRUE(last.listen(QHostAddress(QStringLiteral("127.0.0.255")), port));
    // The scan names each printer it finds address:port.
    const auto found = [port](const char* address) {
        const QString text = QString::fromLatin1(address);
        return PrinterSetupDevice{.name = QStringLiteral("%1:%2").arg(text).arg(port),
                                  .type = PrinterKind::network,
                                  .address = text,
                                  .port = port};
    };
    const QList<PrinterSetupDevice> expected{found("127.0.0.1"), found("127.0.0.255"),
                                             found("127.0.0.3")};

    // All three sources must yield the same three printers; only the throwing lookup adds a log
    // line.
    const std::pair<const char*, std::shared_ptr<LocalAddressSource>> sources[] = {
        {"own address", addressOf("127.0.0.77")},
        {"no address", std::make_shared<AnsweringAddressSource>([] { return std::nullopt; })},
        {"failing lookup",
         std::make_shared<AnsweringAddressSource>(
             []() -> std::optional<QHostAddress> { throw std::runtime_error("no interfaces"); })},
    };
    for (const auto& [name, source] : sources) {
        SCOPED_TRACE(name);
        // scanPort points the scan at the port that all three virtual printers share.
        useSettings(PrinterConnectionSettings{.scanPort = port}, source);
        const std::unique_ptr<PrinterDiscovery> discovery =
            helper->discover(6s, PrinterKind::network);
        QList<PrinterSetupDevice> printers;
        QObject::connect(discovery.get(), &PrinterDiscovery::printerFound, discovery.get(),
                         [&printers](const PrinterSetupDevice& device) { printers << device; });

        // Allows up to 10 s, longer than the 6 s given to discovery.
        ASSERT_TRUE(waitUntil([&] { return discovery->isFinished(); }, 10s));
        // Probes end in any order; compare sorted by id.
        std::sort(printers.begin(), printers.end(),
                  [](const auto& a, const auto& b) { return a.id() < b.id(); });
        EXPECT_EQ(printers, expected);
    }
    // Each scan logs its start, and only the failing lookup logs anything more.
    EXPECT_EQ(log.lines(), (QStringList{
                               "discover start type=network isBle=false timeout=6000ms",
                               "discover start type=network isBle=false timeout=6000ms",
                               "discover start type=network isBle=false timeout=6000ms",
                               "local IPv4 lookup failed error=no interfaces",
                           }));
}

TEST_F(PrinterHelperTest, InstalledPrinterScanListsThePlatformsPrinters)
{
    const auto scan = [this](PrinterKind kind) {
        const std::unique_ptr<PrinterDiscovery> discovery = helper->discover(3s, kind);
        QStringList names;
        QObject::connect(discovery.get(), &PrinterDiscovery::printerFound, discovery.get(),
                         [&names](const PrinterSetupDevice& found) {
                             EXPECT_EQ(found.type, PrinterKind::usb);
                             EXPECT_EQ(found.address, std::nullopt);
                             EXPECT_EQ(found.port, 9100);
                             names << found.name;
                         });
        EXPECT_TRUE(waitUntil([&] { return discovery->isFinished(); }));
        return names;
    };

    installed->names = {"  Counter ", " ", "Kitchen"};
    // Names are trimmed, a blank name becomes Unknown printer, and the platform's order is kept.
    EXPECT_EQ(scan(PrinterKind::usb), (QStringList{"Counter", "Unknown printer", "Kitchen"}));
    // A bluetooth scan finds nothing among the installed printers and logs no start line.
    EXPECT_EQ(scan(PrinterKind::bluetooth), QStringList());
    installed->failure = "no printing system";
    // A failing transport ends the scan with no printers and one error line.
    EXPECT_EQ(scan(PrinterKind::usb), QStringList());

    EXPECT_EQ(log.lines(), (QStringList{
                               "discover start type=usb isBle=false timeout=3000ms",
                               "discover start type=usb isBle=false timeout=3000ms",
                               "discover error type=usb isBle=false error=no printing system",
                           }));
}

TEST(NetworkInterfaceAddressSourceTest, ScansFromTheFirstRoutableIpv4Address)
{
    const auto first = [](std::initializer_list<const char*> addresses) {
        QList<QHostAddress> list;
        for (const char* address : addresses) {
            list << QHostAddress(QString::fromLatin1(address));
        }
        return NetworkInterfaceAddressSource::firstScanAddress(list);
    };
    EXPECT_EQ(first({"127.0.0.1", "::1", "fe80::1", "169.254.3.4", "192.168.1.20", "10.0.0.5"}),
              QHostAddress(QStringLiteral("192.168.1.20")));
    // An IPv6 address placed first is passed over for the IPv4 one after it.
    EXPECT_EQ(first({"2001:db8::1", "10.0.0.5"}), QHostAddress(QStringLiteral("10.0.0.5")));
    // A list with no usable address gives no address.
    EXPECT_EQ(first({"127.0.0.1", "::1", "169.254.3.4"}), std::nullopt);
}

TEST_F(PrinterHelperTest, AsksOnlyTheActiveNetworkPrinterForItsStatus)
{
    printer.setCondition(VirtualPrinter::Condition::paperOut);

    // Without a connection the helper reports ready without sending the printer anything.
    EXPECT_EQ(await(helper->readiness(counter)), PrinterReadiness::ready) << "not connected";
    EXPECT_TRUE(printer.statusRequests().isEmpty());

    ASSERT_EQ(await(helper->connect(counter)), true);
    EXPECT_EQ(await(helper->readiness(counter)), PrinterReadiness::paperOut);
    // The printer records each status request it received, in order.
    EXPECT_EQ(printer.statusRequests(), (QList<int>{2, 4}));
    // The answer was taken by the question, and the connection still carries tickets.
    EXPECT_EQ(await(helper->sendBytes(counter, "Tea\n")), true);
    ASSERT_TRUE(waitUntil([&] { return printer.received() == "Tea\n"; }));
    // Asking for the status is not treated as a lost connection.
    EXPECT_TRUE(losses.isEmpty());
}
