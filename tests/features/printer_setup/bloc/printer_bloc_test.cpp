/*
 * Drives PrinterBloc, the printer setup state machine, through PrinterSetupRig's real connection
 * manager, temporary database and two loopback printers. Events go in through add, but handlers
 * that wait on printers keep running afterwards. Each test therefore waits for idle before it
 * reads the state, the notices in the rig's log, storage or the printers themselves. The fixture
 * can record every published state and wraps the usual scan and connect steps. Tests cover start,
 * scans, connect, test print and disconnect, ticket formats, refused requests, lost connections,
 * printers added by hand, storage failures, list order and the events' text forms.
 */
#include "features/printer_setup/bloc/printer_bloc.h"

#include "features/printer_setup/printer_setup_rig.h"
#include "printing/printing_test_support.h"

#include <gtest/gtest.h>

using namespace printersetuptest;

namespace {

class PrinterBlocTest : public ::testing::Test {
protected:
    // Every published state, from the moment this is called.
    void recordStates()
    {
        // The callback gets the previous and the current state and keeps only the current one, so
        // states holds each publication in order. receiver is the context object of this
        // connection.
        rig.bloc->listen(&receiver, [this](const PrinterState&, const PrinterState& current) {
            states << current;
        });
    }

    // Collapses runs of one status into a single entry, so repeated publications during one phase
    // count once; statuses A, A, B, A give A, B, A.
    QStringList scanStatuses() const
    {
        QStringList texts;
        for (const PrinterState& s : states) {
            if (texts.isEmpty() || texts.last() != s.scanStatus) {
                texts << s.scanStatus;
            }
        }
        return texts;
    }

    const PrinterState& state() const { return rig.bloc->state(); }

    // The most recent notice in the rig's log, or nullopt when nothing has been told since
    // startBloc.
    std::optional<Notice> lastNotice() const
    {
        const QList<Notice>& told = rig.notices->told;
        return told.isEmpty() ? std::nullopt : std::optional(told.last());
    }

    // A failing ASSERT here returns only from this helper; the calling test carries on, with the
    // failure recorded.
    void scan(PrinterKind kind)
    {
        rig.bloc->add(PrinterEvent::ScanTypeChanged{kind});
        rig.bloc->add(PrinterEvent::ScanRequested{});
        ASSERT_TRUE(rig.waitForIdle());
    }

    // Fails the test unless the connect ends with the success notice, so later steps can rely on
    // firstPrinter being connected.
    void connectFirst()
    {
        rig.bloc->add(PrinterEvent::ConnectRequested{firstPrinter});
        ASSERT_TRUE(rig.waitForIdle());
        ASSERT_EQ(lastNotice(), Notice::success("Printer connected"));
    }

    PrinterSetupRig rig;
    // Members initialise in declaration order, so rig must stay declared above these two, which
    // read its printers.
    PrinterSetupDevice firstPrinter = PrinterSetupRig::printerAt(rig.first);
    PrinterSetupDevice secondPrinter = PrinterSetupRig::printerAt(rig.second);
    QObject receiver;
    QList<PrinterState> states;
};

} // namespace

TEST_F(PrinterBlocTest, StartsWithTheInterfacesAndNothingSaved)
{
    rig.startBloc();
    PrinterState expected;
    // USB and network are the rig's two transports, with USB selected; bluetooth is not listed.
    expected.availableScanTypes = {PrinterKind::usb, PrinterKind::network};
    expected.selectedScanType = PrinterKind::usb;
    EXPECT_EQ(state(), expected);
}

TEST(PrinterBlocStartTest, ReconnectsTheSavedPrinterOrReportsItUnavailable)
{
    // Each pass builds its own rig inside the loop, so the refusing pass starts from fresh storage
    // and printers.
    for (const bool reachable : {true, false}) {
        SCOPED_TRACE(reachable ? "reachable" : "refusing");
        PrinterSetupRig rig;
        const PrinterSetupDevice saved = PrinterSetupRig::printerAt(rig.first);
        rig.repository->saveSelectedPrinter(saved);
        if (!reachable) {
            rig.first.refuseConnections();
        }
        // startBloc waits for idle, so the reconnect attempt has ended before the state is read.
        // Either way the saved printer stays selected and is the only one listed.
        const PrinterState& state = rig.startBloc().state();
        EXPECT_EQ(state.selectedPrinter, saved);
        EXPECT_EQ(state.printers, QList{saved});
        EXPECT_EQ(state.busyPrinterId, std::nullopt);
        if (reachable) {
            EXPECT_EQ(state.status, PrinterLifecycleStatus::connected);
            EXPECT_EQ(state.connectedPrinter, saved);
            EXPECT_EQ(rig.notices->told, QList{Notice::success("Reconnected to saved printer")});
            EXPECT_TRUE(rig.service->isConnectedTo(saved));
        } else {
            EXPECT_EQ(state.status, PrinterLifecycleStatus::unavailable);
            EXPECT_EQ(state.connectedPrinter, std::nullopt);
            EXPECT_EQ(state.scanStatus, "Saved printer unavailable. Reconnect in Printer Setup.");
            EXPECT_TRUE(rig.notices->told.isEmpty());
        }
    }
}

TEST_F(PrinterBlocTest, StartAdoptsThePrinterTheManagerAlreadyHolds)
{
    // The manager already holds the second printer when the bloc starts, so the bloc takes that
    // one over the saved first printer and never dials the first.
    ASSERT_EQ(printingtest::await(rig.service->connect(secondPrinter)), true);
    rig.repository->saveSelectedPrinter(firstPrinter);
    rig.startBloc();
    EXPECT_EQ(state().connectedPrinter, secondPrinter);
    EXPECT_EQ(state().selectedPrinter, secondPrinter);
    EXPECT_EQ(state().status, PrinterLifecycleStatus::connected);
    EXPECT_EQ(rig.first.acceptedConnections(), 0);
}

TEST_F(PrinterBlocTest, NetworkScanListsTheLoopbackPrintersInNameOrder)
{
    rig.startBloc();
    recordStates();
    // Moving the fake clock on makes the scan's time stamp differ from the start time, so the
    // lastScanAt check shows that the scan itself set it.
    rig.clock->advance(5min);
    scan(PrinterKind::network);

    EXPECT_EQ(scanStatuses(),
              (QStringList{"Ready to scan Network printers", "Scanning Network printers",
                           "Scanning network printers", "2 printers found"}));
    EXPECT_EQ(state().printers, (QList{firstPrinter, secondPrinter}));
    EXPECT_FALSE(state().isScanning);
    EXPECT_EQ(state().lastScanAt, rig.clock->now());
    EXPECT_EQ(lastNotice(), std::nullopt);
    // The final state is idle, so this shows that isScanning was published as true while the scan
    // ran.
    EXPECT_TRUE(std::any_of(states.begin(), states.end(), [](const PrinterState& s) {
        return s.isScanning;
    }));
}

TEST_F(PrinterBlocTest, ScanFindingNothingStillCountsTheConnectedPrinter)
{
    rig.startBloc();
    connectFirst();
    // With both printers refusing, the probe finds nothing, yet the connected printer stays listed
    // and is counted: 1 printer found.
    rig.first.refuseConnections();
    rig.second.refuseConnections();
    scan(PrinterKind::network);

    EXPECT_EQ(state().printers, QList{firstPrinter});
    EXPECT_EQ(state().scanStatus, "1 printer found");
    EXPECT_EQ(state().connectedPrinter, firstPrinter);
}

TEST_F(PrinterBlocTest, StalledNetworkScanEndsPartialOrFailed)
{
    struct Case {
        const char* name;
        bool secondAnswers;
        QString scanStatus;
        std::optional<Notice> notice;
    };
    const Case cases[] = {
        {"another printer answered", true, "1 printer found", std::nullopt},
        {"nothing answered", false, "No printers found", Notice::error("Printer scan failed")},
    };
    // The first printer leaves the probe hanging past the scan's limit.
    ASSERT_TRUE(rig.first.stopAnswering());
    // The cases share one rig, and the second printer keeps refusing from the second case on, so
    // the answering case must come first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.secondAnswers) {
            rig.second.refuseConnections();
        }
        // A fresh bloc and notice log for each case, with 400 ms limits so the scan ends while the
        // first printer is still hanging.
        rig.startBloc({.network = 400ms, .usb = 400ms});
        scan(PrinterKind::network);
        EXPECT_EQ(state().scanStatus, c.scanStatus);
        EXPECT_EQ(lastNotice(), c.notice);
        // In the answering case the only printer listed is the second one; none are listed when it
        // refuses as well.
        EXPECT_EQ(state().printers.size(), c.secondAnswers ? 1 : 0);
        EXPECT_FALSE(state().isScanning);
    }
}

TEST_F(PrinterBlocTest, ScanAndTypeChangesDuringAScanAreIgnored)
{
    rig.startBloc();
    // Selecting network before recording keeps those publications out of states, so only the
    // scan's own states are counted.
    rig.bloc->add(PrinterEvent::ScanTypeChanged{PrinterKind::network});
    recordStates();
    rig.bloc->add(PrinterEvent::ScanRequested{});
    // isScanning is already true when add returns, so the two events after it arrive in the middle
    // of the scan.
    ASSERT_TRUE(state().isScanning);
    rig.bloc->add(PrinterEvent::ScanRequested{});
    rig.bloc->add(PrinterEvent::ScanTypeChanged{PrinterKind::usb});
    ASSERT_TRUE(rig.waitForIdle());

    // Both extra events were dropped: the type stayed network, the list is the network scan's, and
    // the scanning status was published once.
    EXPECT_EQ(state().selectedScanType, PrinterKind::network);
    EXPECT_EQ(state().printers, (QList{firstPrinter, secondPrinter}));
    EXPECT_EQ(std::count_if(states.begin(), states.end(),
                            [](const PrinterState& s) {
                                return s.scanStatus == "Scanning Network printers";
                            }),
              1);
}

TEST_F(PrinterBlocTest, ScansOfOtherInterfacesEndAsTheyShould)
{
    struct Case {
        PrinterKind kind;
        QString scanStatus;
    };
    // USB finds nothing because the rig has no installed printers. Bluetooth is not among the
    // offered interfaces, yet scanning it ends with a status text and no notice.
    const Case cases[] = {
        {PrinterKind::usb, "No printers found"},
        {PrinterKind::bluetooth, "Bluetooth printers are not supported here"},
    };
    rig.startBloc();
    for (const Case& c : cases) {
        SCOPED_TRACE(printerKindText(c.kind).toStdString());
        scan(c.kind);
        EXPECT_EQ(state().scanStatus, c.scanStatus);
        EXPECT_FALSE(state().isScanning);
        // lastScanAt is stamped even when nothing is found or the interface is unsupported.
        EXPECT_EQ(state().lastScanAt, rig.clock->now());
        EXPECT_EQ(lastNotice(), std::nullopt);
    }
}

TEST_F(PrinterBlocTest, NoInterfaceToScanIsReported)
{
    // Built without the Started event, so no interfaces are known yet. rig.notices was never made
    // for this bloc, hence the local log.
    rig.bloc = std::make_unique<PrinterBloc>(rig.service, rig.repository, rig.clock);
    const EffectLog<Notice> notices{*rig.bloc};
    rig.bloc->add(PrinterEvent::ScanRequested{});
    EXPECT_EQ(notices.told, QList{Notice::error("No supported printer interfaces found")});
    EXPECT_FALSE(state().isScanning);
}

TEST_F(PrinterBlocTest, ConnectsPrintsTheTestTicketAndDisconnects)
{
    rig.startBloc();
    recordStates();
    connectFirst();
    // The first recorded state is the connect's opening one: connecting, with the printer marked
    // busy.
    EXPECT_EQ(states.first().status, PrinterLifecycleStatus::connecting);
    EXPECT_EQ(states.first().busyPrinterId, firstPrinter.id());
    EXPECT_EQ(state().connectedPrinter, firstPrinter);
    EXPECT_EQ(state().selectedPrinter, firstPrinter);
    EXPECT_EQ(state().printers, QList{firstPrinter});
    // A successful connect also saves the printer as the selected one in storage.
    EXPECT_EQ(rig.repository->getSelectedPrinter(), firstPrinter);

    rig.bloc->add(PrinterEvent::TestPrintRequested{firstPrinter});
    // The printing status is published as soon as the request is added, before the handler
    // finishes.
    EXPECT_EQ(state().status, PrinterLifecycleStatus::printing);
    EXPECT_EQ(state().testingPrinterId, firstPrinter.id());
    ASSERT_TRUE(rig.waitForIdle());
    EXPECT_EQ(lastNotice(), Notice::success("Test print sent"));
    EXPECT_EQ(state().status, PrinterLifecycleStatus::connected);
    EXPECT_EQ(state().testingPrinterId, std::nullopt);
    // The job reaches the virtual printer after the bloc is idle, so the test waits for it to
    // arrive.
    ASSERT_TRUE(waitUntil([&] { return rig.first.jobs().size() == 1; }));
    EXPECT_TRUE(rig.first.jobs().first().contains("TEST PRINT"));

    // Cleared so that states.first() below is the disconnect's first publication.
    states.clear();
    rig.bloc->add(PrinterEvent::DisconnectRequested{firstPrinter});
    ASSERT_TRUE(rig.waitForIdle());
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.first().status, PrinterLifecycleStatus::disconnecting);
    EXPECT_EQ(states.first().busyPrinterId, firstPrinter.id());
    EXPECT_EQ(lastNotice(), Notice::success("Printer disconnected"));
    EXPECT_EQ(state().status, PrinterLifecycleStatus::disconnected);
    EXPECT_EQ(state().connectedPrinter, std::nullopt);
    // A disconnect by request clears the selection in both state and storage, unlike the lost
    // connection further down.
    EXPECT_EQ(state().selectedPrinter, std::nullopt);
    EXPECT_EQ(rig.repository->getSelectedPrinter(), std::nullopt);
    EXPECT_FALSE(rig.service->activePrinter().has_value());
}

TEST_F(PrinterBlocTest, TheSelectedPrinterKeepsItsTicketFormatForTheTestTicketAndTheNextStart)
{
    const TicketFormat narrowUtf8{.paper = PaperWidth::mm58, .nonAsciiText = NonAsciiText::utf8};
    rig.startBloc();
    connectFirst();
    // A newly connected printer starts with the default format.
    EXPECT_EQ(state().ticketFormat, TicketFormat{});

    // Only the selected printer's choices are taken.
    rig.bloc->add(PrinterEvent::TicketFormatChanged{secondPrinter, narrowUtf8});
    EXPECT_EQ(rig.repository->getTicketFormat(secondPrinter), TicketFormat{});
    rig.bloc->add(PrinterEvent::TicketFormatChanged{firstPrinter, narrowUtf8});
    EXPECT_EQ(state().ticketFormat, narrowUtf8);
    EXPECT_EQ(rig.repository->getTicketFormat(firstPrinter), narrowUtf8);

    rig.bloc->add(PrinterEvent::TestPrintRequested{firstPrinter});
    ASSERT_TRUE(rig.waitForIdle());
    ASSERT_TRUE(waitUntil([&] { return rig.first.jobs().size() == 1; }));
    // 34 characters do not fit 32 columns: folded at the last space that fits.
    EXPECT_TRUE(rig.first.jobs().first().contains("Test print completed\nsuccessfully.\n"));

    // Destroying the bloc and starting again shows that the format is read back from storage for
    // the saved printer.
    rig.bloc.reset();
    rig.startBloc();
    EXPECT_EQ(state().ticketFormat, narrowUtf8);
}

TEST_F(PrinterBlocTest, RefusedConnectLeavesNothingSaved)
{
    rig.startBloc();
    rig.first.refuseConnections();
    rig.bloc->add(PrinterEvent::ConnectRequested{firstPrinter});
    ASSERT_TRUE(rig.waitForIdle());
    EXPECT_EQ(lastNotice(), Notice::error("Could not connect printer"));
    EXPECT_EQ(state().status, PrinterLifecycleStatus::disconnected);
    EXPECT_EQ(state().busyPrinterId, std::nullopt);
    EXPECT_EQ(rig.repository->getSelectedPrinter(), std::nullopt);
}

TEST_F(PrinterBlocTest, RequestsThatDoNotFitTheConnectionAreAnsweredWithAMessage)
{
    rig.startBloc();
    struct Case {
        PrinterEvent::Any event;
        Notice notice;
    };
    const Case whileDisconnected[] = {
        {PrinterEvent::DisconnectRequested{firstPrinter},
         Notice::error("Printer is not connected")},
        {PrinterEvent::TestPrintRequested{firstPrinter},
         Notice::error("Connect printer before test print")},
    };
    const Case whileConnected[] = {
        {PrinterEvent::ConnectRequested{firstPrinter},
         Notice::success("Printer already connected")},
        {PrinterEvent::ConnectRequested{secondPrinter},
         Notice::error("Disconnect the current printer first")},
        {PrinterEvent::DisconnectRequested{secondPrinter},
         Notice::error("Printer is not connected")},
        {PrinterEvent::TestPrintRequested{secondPrinter},
         Notice::error("Connect printer before test print")},
    };
    // Each request must leave the state exactly as it was and produce exactly one notice. take
    // empties the log first, so only this event's notice is compared.
    const auto check = [this](const Case& c) {
        SCOPED_TRACE(toString(c.event).toStdString());
        const PrinterState before = state();
        rig.notices->take();
        rig.bloc->add(c.event);
        // A failing ASSERT here leaves only the lambda, so the next case still runs.
        ASSERT_TRUE(rig.waitForIdle());
        EXPECT_EQ(state(), before);
        EXPECT_EQ(rig.notices->take(), QList{c.notice});
    };
    std::ranges::for_each(whileDisconnected, check);
    connectFirst();
    std::ranges::for_each(whileConnected, check);
    // Neither refused connect to the second printer reached it.
    EXPECT_EQ(rig.second.acceptedConnections(), 0);
}

TEST_F(PrinterBlocTest, LossOfTheConnectedPrinterKeepsItsSelection)
{
    rig.startBloc();
    connectFirst();
    const PrinterState before = state();
    // A loss reported for a printer that is not connected changes nothing.
    rig.bloc->add(PrinterEvent::ConnectionLost{secondPrinter});
    EXPECT_EQ(state(), before);

    rig.notices->take();
    // hangUp closes the connection from the printer's side, and the bloc learns of it later, so
    // the test waits for the notice.
    rig.first.hangUp();
    ASSERT_TRUE(waitUntil([&] { return lastNotice().has_value(); }));
    EXPECT_EQ(rig.notices->told, QList{Notice::error("Printer connection lost")});
    EXPECT_EQ(state().status, PrinterLifecycleStatus::disconnected);
    EXPECT_EQ(state().connectedPrinter, std::nullopt);
    EXPECT_EQ(state().selectedPrinter, firstPrinter);
    // The selection survives in both state and storage; only the stored row's is_connected flag
    // drops to 0.
    EXPECT_EQ(rig.repository->getSelectedPrinter(), firstPrinter);
    EXPECT_EQ(rowsAsText(rig.database.db(), "SELECT is_connected FROM printers"),
              std::vector<std::string>{"0"});
}

TEST_F(PrinterBlocTest, TestTicketToAVanishedPrinterFailsAndDisconnects)
{
    rig.startBloc();
    connectFirst();
    // With connections refused, the test print fails; the bloc drops the connection but keeps the
    // saved selection.
    rig.first.refuseConnections();
    rig.bloc->add(PrinterEvent::TestPrintRequested{firstPrinter});
    ASSERT_TRUE(rig.waitForIdle());
    EXPECT_EQ(lastNotice(), Notice::error("Test print failed"));
    EXPECT_EQ(state().status, PrinterLifecycleStatus::disconnected);
    EXPECT_EQ(state().connectedPrinter, std::nullopt);
    EXPECT_EQ(state().testingPrinterId, std::nullopt);
    EXPECT_EQ(rig.repository->getSelectedPrinter(), firstPrinter);
}

TEST_F(PrinterBlocTest, HardwareRemovalOnlyConcernsTheConnectedInterface)
{
    rig.startBloc();
    connectFirst();
    const PrinterState before = state();
    // The connected printer is on the network, so a USB removal leaves the state untouched.
    rig.bloc->add(PrinterEvent::HardwareDisconnected{PrinterKind::usb});
    EXPECT_EQ(state(), before);

    // A network removal drops the connection both in the state and in the manager.
    rig.bloc->add(PrinterEvent::HardwareDisconnected{PrinterKind::network});
    EXPECT_EQ(lastNotice(), Notice::error("Printer disconnected"));
    EXPECT_EQ(state().connectedPrinter, std::nullopt);
    EXPECT_FALSE(rig.service->activePrinter().has_value());
}

TEST_F(PrinterBlocTest, PrinterAddedByHandJoinsTheListAndConnects)
{
    rig.startBloc();
    // Added out of name order, and firstPrinter twice: the list keeps one entry per printer,
    // sorted by name.
    rig.bloc->add(PrinterEvent::PrinterAdded{secondPrinter});
    rig.bloc->add(PrinterEvent::PrinterAdded{firstPrinter});
    rig.bloc->add(PrinterEvent::PrinterAdded{firstPrinter});
    EXPECT_EQ(state().printers, (QList{firstPrinter, secondPrinter}));
    connectFirst();
}

TEST_F(PrinterBlocTest, PrinterAddedByHandStaysUnderNetworkUntilRemoved)
{
    // Nothing listens there, so no scan can find it.
    const PrinterSetupDevice byHand{.name = "127.0.0.3:9", .type = PrinterKind::network,
                                    .address = "127.0.0.3", .port = 9};
    rig.startBloc();
    rig.bloc->add(PrinterEvent::PrinterAdded{byHand});
    EXPECT_EQ(state().addedPrinters, QList{byHand});

    scan(PrinterKind::network);
    // The hand-added printer is merged into the scan results and counted; by name it sorts after
    // the two found ones.
    EXPECT_EQ(state().printers, (QList{firstPrinter, secondPrinter, byHand}));
    EXPECT_EQ(state().scanStatus, "3 printers found");
    // Switching interface empties the list; switching back shows only the hand-added printer until
    // the next scan.
    rig.bloc->add(PrinterEvent::ScanTypeChanged{PrinterKind::usb});
    EXPECT_EQ(state().printers, QList<PrinterSetupDevice>{});
    rig.bloc->add(PrinterEvent::ScanTypeChanged{PrinterKind::network});
    EXPECT_EQ(state().printers, QList{byHand});

    // A restart reads it back from storage.
    rig.bloc.reset();
    rig.startBloc();
    rig.bloc->add(PrinterEvent::ScanTypeChanged{PrinterKind::network});
    EXPECT_EQ(state().printers, QList{byHand});

    // Removal drops it from the list, and the next scan no longer brings it back.
    rig.bloc->add(PrinterEvent::PrinterRemoved{byHand});
    EXPECT_EQ(lastNotice(), Notice::success("Printer removed"));
    EXPECT_EQ(state().printers, QList<PrinterSetupDevice>{});
    scan(PrinterKind::network);
    EXPECT_EQ(state().printers, (QList{firstPrinter, secondPrinter}));
    EXPECT_EQ(rig.repository->getAddedPrinters(), QList<PrinterSetupDevice>{});
}

TEST_F(PrinterBlocTest, AddedPrinterThatIsConnectedOrSelectedIsRemovedAsTheUserSays)
{
    rig.startBloc();
    rig.bloc->add(PrinterEvent::PrinterAdded{firstPrinter});
    connectFirst();
    // Removing the connected printer is refused, and it stays among the added printers.
    rig.bloc->add(PrinterEvent::PrinterRemoved{firstPrinter});
    EXPECT_EQ(lastNotice(), Notice::error("Disconnect the current printer first"));
    EXPECT_EQ(state().addedPrinters, QList{firstPrinter});

    // Off at the next start: still selected, and removing it forgets the selection too.
    rig.bloc.reset();
    // The manager outlives the bloc, so its connection is closed here directly. With connections
    // refused, the next start cannot reconnect and reports unavailable.
    ASSERT_TRUE(printingtest::await(rig.service->disconnect(firstPrinter)));
    rig.first.refuseConnections();
    rig.startBloc();
    ASSERT_EQ(state().status, PrinterLifecycleStatus::unavailable);
    // The printer is no longer connected, so the removal goes through and clears the selection
    // too.
    rig.bloc->add(PrinterEvent::PrinterRemoved{firstPrinter});
    EXPECT_EQ(state().selectedPrinter, std::nullopt);
    EXPECT_EQ(state().addedPrinters, QList<PrinterSetupDevice>{});
    EXPECT_EQ(rig.repository->getSelectedPrinter(), std::nullopt);
}

TEST_F(PrinterBlocTest, StorageFailuresOfPrintersAddedByHandAreReported)
{
    rig.startBloc();
    rig.bloc->add(PrinterEvent::PrinterAdded{secondPrinter});
    // The triggers make every insert into and delete from the printers table fail; secondPrinter
    // was stored before they existed.
    rig.database.db().exec("CREATE TRIGGER refuse_insert BEFORE INSERT ON printers "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
                           "CREATE TRIGGER refuse_delete BEFORE DELETE ON printers "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    rig.bloc->add(PrinterEvent::PrinterAdded{firstPrinter});
    EXPECT_EQ(lastNotice(), Notice::error("Could not save printer"));
    // A failed save leaves the added list as it was, and so does the failed delete below.
    EXPECT_EQ(state().addedPrinters, QList{secondPrinter});
    rig.bloc->add(PrinterEvent::PrinterRemoved{secondPrinter});
    EXPECT_EQ(lastNotice(), Notice::error("Could not remove printer"));
    EXPECT_EQ(state().addedPrinters, QList{secondPrinter});
}

TEST_F(PrinterBlocTest, ConnectWhoseSavingFailsClosesTheConnectionAgain)
{
    rig.startBloc();
    // Only inserts are refused, so the printer answers the connect but saving it fails.
    rig.database.db().exec("CREATE TRIGGER refuse_insert BEFORE INSERT ON printers "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    rig.bloc->add(PrinterEvent::ConnectRequested{firstPrinter});
    ASSERT_TRUE(rig.waitForIdle());
    EXPECT_EQ(lastNotice(), Notice::error("Could not connect printer"));
    EXPECT_EQ(state().connectedPrinter, std::nullopt);
    EXPECT_EQ(state().status, PrinterLifecycleStatus::disconnected);
    EXPECT_FALSE(rig.service->activePrinter().has_value());
    // The bloc closes the connection it had opened; the virtual printer sees the close later,
    // hence the wait.
    EXPECT_TRUE(waitUntil([this] { return rig.first.openConnections() == 0; }));

    rig.database.db().exec("DROP TRIGGER refuse_insert");
    // With the trigger dropped, connecting a different printer succeeds, so the failed connect
    // left no printer held.
    rig.bloc->add(PrinterEvent::ConnectRequested{secondPrinter});
    ASSERT_TRUE(rig.waitForIdle());
    EXPECT_EQ(lastNotice(), Notice::success("Printer connected"));
    EXPECT_EQ(state().connectedPrinter, secondPrinter);
}

TEST(PrinterBlocUpsertTest, OrdersByInterfaceThenLowercaseNameAndReplacesById)
{
    const auto printer = [](PrinterKind kind, const char* name, const char* address = nullptr) {
        PrinterSetupDevice device{.name = QString::fromLatin1(name), .type = kind};
        if (address != nullptr) {
            device.address = QString::fromLatin1(address);
        }
        return device;
    };
    QList<PrinterSetupDevice> list;
    for (const PrinterSetupDevice& p :
         {printer(PrinterKind::network, "B", "10.0.0.2"),
          printer(PrinterKind::bluetooth, "Z", "AA"), printer(PrinterKind::usb, "zebra"),
          printer(PrinterKind::network, "A", "10.0.0.1"), printer(PrinterKind::usb, "Brother"),
          printer(PrinterKind::network, "_x", "10.0.0.3")}) {
        list = PrinterBloc::_upsertPrinter(list, p);
    }
    // c has the same network address as A and replaces it. Interfaces order USB, then bluetooth,
    // then network, and names compare in lowercase within each: Brother before zebra, then Z, then
    // _x, b and c.
    list = PrinterBloc::_upsertPrinter(list, printer(PrinterKind::network, "c", "10.0.0.1"));
    QStringList names;
    for (const PrinterSetupDevice& p : list) {
        names << p.name;
    }
    // "_" sorts before lowercase letters, though after uppercase ones.
    EXPECT_EQ(names, (QStringList{"Brother", "zebra", "Z", "_x", "B", "c"}));
}

TEST(PrinterEventTest, TextForms)
{
    const PrinterSetupDevice printer{
        .name = "P", .type = PrinterKind::network, .address = "127.0.0.1"};
    // Each event prints as PrinterEvent.name(field: value, ...). A printer prints as its id, here
    // with port 9100 because none was set. A format lists both of its fields, with nonAsciiText
    // showing its default, image.
    EXPECT_EQ(toString(PrinterEvent::Any{PrinterEvent::Started{}}), "PrinterEvent.started()");
    EXPECT_EQ(toString(PrinterEvent::Any{PrinterEvent::ScanTypeChanged{PrinterKind::usb}}),
              "PrinterEvent.scanTypeChanged(type: usb)");
    EXPECT_EQ(toString(PrinterEvent::Any{PrinterEvent::ConnectRequested{printer}}),
              "PrinterEvent.connectRequested(printer: network:127.0.0.1:9100)");
    EXPECT_EQ(toString(PrinterEvent::Any{
                  PrinterEvent::TicketFormatChanged{printer, {.paper = PaperWidth::mm58}}}),
              "PrinterEvent.ticketFormatChanged(printer: network:127.0.0.1:9100, paper: 58mm, "
              "nonAsciiText: image)");
}
