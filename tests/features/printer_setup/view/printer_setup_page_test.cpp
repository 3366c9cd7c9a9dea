/*
 * Drives the printer setup page inside the running app through its router, with a PrinterBloc
 * built from the rig's loopback printers, repository and clock, and checks what a person would see
 * and click. The fixture's constructor registers that bloc with the app's registry and routes
 * every bloc event to a recorder, so tests can count events such as started(). Tests call open()
 * first, then act through click(), which refuses hidden or disabled widgets. They read rows
 * through tiles() and tileOf(), and look a row up again after each change instead of keeping an
 * old pointer. waitForIdle() and waitUntil() poll until the bloc's work settles, and outcomes are
 * checked through snack bars, bloc state and the rig.
 */
#include "features/printer_setup/view/printer_setup_page.h"

#include "app/app_router.h"
#include "features/printer_setup/printer_setup_rig.h"
#include "features/printer_setup/view/add_network_printer_dialog.h"
#include "features/printer_setup/view/printer_tile.h"
#include "shared/ui/spinner_button.h"
#include "support/accessibility.h"
#include "support/app_screen_fixture.h"
#include "support/recorders.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace printersetuptest;

namespace {

// The real window on the printer setup screen, its state machine working on loopback printers.
class PrinterSetupPageTest : public AppScreenFixture {
protected:
    PrinterSetupPageTest()
    {
        // Set before any bloc exists, so that even the first started() event reaches the recorder.
        BlocBase::setObserver(&events);
        // The app builds its PrinterBloc through this factory, so the page works on the rig's
        // service, repository and clock and its quickScans setting, not on real hardware.
        registry.registerFactory<PrinterBloc>([this](ServiceLocator&) {
            return std::make_shared<PrinterBloc>(rig.service, rig.repository, rig.clock,
                                                 PrinterSetupRig::quickScans);
        });
    }

    // The teardown order matters: the hook is cleared, the handlers still running are let finish
    // while the rig and recorder still exist, and the observer is unset before `events` is
    // destroyed with the other members.
    ~PrinterSetupPageTest() override
    {
        AppDialogs::setTestHook({});
        waitForIdle();
        BlocBase::setObserver(nullptr);
    }

    PrinterBloc& bloc() { return app->blocs().get<PrinterBloc>(); }

    // A failed ASSERT here ends only this helper, not the calling test. The wait lets the handlers
    // that start on opening finish before the test acts.
    void open()
    {
        app->router().go(QStringLiteral("/printer-setup"));
        ASSERT_NE(find("printerSetupPage"), nullptr);
        waitForIdle();
    }

    void waitForIdle()
    {
        // Idle means the bloc reports zero running handlers. The poll gives up after 10 seconds.
        waitUntil([this] { return bloc().runningHandlers() == 0; }, 10s);
    }

    // isHidden() reads only the tile's own hidden flag, so a tile whose parent is hidden still
    // counts. Tiles hidden on their own, such as spares kept by the list, are dropped.
    QList<PrinterTile*> tiles() const
    {
        QList<PrinterTile*> visible;
        for (PrinterTile* tile : window()->findChildren<PrinterTile*>()) {
            if (!tile->isHidden()) {
                visible << tile;
            }
        }
        return visible;
    }

    // Matches on printer id, not on the whole device value. It returns nullptr when no visible row
    // shows the printer, which the removal check relies on.
    PrinterTile* tileOf(const PrinterSetupDevice& printer) const
    {
        for (PrinterTile* tile : tiles()) {
            if (tile->printer().id() == printer.id()) {
                return tile;
            }
        }
        return nullptr;
    }

    // Searches all descendants by object name and defaults to a push button. It gives nullptr when
    // the name is missing or the widget has another type.
    template <typename T = QPushButton> static T* in(QWidget* parent, const char* name)
    {
        return parent->findChild<T*>(QString::fromLatin1(name));
    }

    // A mouse click on a hidden or disabled widget would do nothing without any error. The
    // assertion makes such a step fail and print the widget's object name.
    static void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible() && widget->isEnabled())
            << widget->objectName().toStdString();
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // Polls the snack bar until it shows exactly this text with this kind, and prints the text if
    // it never does.
    void expectMessage(const QString& text, SnackbarKind kind)
    {
        EXPECT_TRUE(waitUntil([&] {
            return AppSnackbar::current() == SnackbarMessage{text, kind};
        })) << text.toStdString();
    }

    // The selector lists USB then Network, so one Down key moves from index 0 to Network. The
    // assertion checks that the bloc, not only the combo box, took the change.
    void chooseNetwork()
    {
        auto* selector = find<QComboBox>("printerTypeSelector");
        ASSERT_NE(selector, nullptr);
        selector->setFocus();
        QTest::keyClick(selector, Qt::Key_Down);
        ASSERT_EQ(bloc().state().selectedScanType, PrinterKind::network);
    }

    // Declared first because the two printers below are initialised from it, in declaration order.
    PrinterSetupRig rig;
    PrinterSetupDevice firstPrinter = PrinterSetupRig::printerAt(rig.first);
    PrinterSetupDevice secondPrinter = PrinterSetupRig::printerAt(rig.second);
    EventRecorder events;
};

} // namespace

// Leaving to /home and opening again must not start the bloc a second time, so exactly one
// started() event is recorded.
TEST_F(PrinterSetupPageTest, StartsTheStateMachineOnceAndOffersTheInterfaces)
{
    open();
    app->router().go(QStringLiteral("/home"));
    open();
    EXPECT_EQ(events.count("PrinterEvent.started()"), 1);

    auto* selector = find<QComboBox>("printerTypeSelector");
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->count(), 2);
    EXPECT_EQ(selector->itemText(0), "USB");
    EXPECT_EQ(selector->itemText(1), "Network");
    EXPECT_EQ(selector->currentText(), "USB");
    EXPECT_EQ(find<QLabel>("printersEmptyText")->text(), "No printers found");
    EXPECT_EQ(find<QLabel>("printerCountPill")->text(), "0 printers");
    EXPECT_EQ(find<QLabel>("printerScanStatus")->toolTip(), "Not scanned yet | Not scanned");
}

TEST_F(PrinterSetupPageTest, ScanConnectTestPrintAndDisconnectByClicks)
{
    open();
    chooseNetwork();
    click(find("toolbarScanButton"));

    // While the scan runs nothing else can start.
    ASSERT_TRUE(bloc().state().isScanning);
    EXPECT_EQ(find<SpinnerButton>("toolbarScanButton")->text(), "Scanning");
    EXPECT_TRUE(find<SpinnerButton>("toolbarScanButton")->isBusy());
    EXPECT_FALSE(find("toolbarScanButton")->isEnabled());
    EXPECT_FALSE(find("emptyScanButton")->isEnabled());
    EXPECT_FALSE(find("printerTypeSelector")->isEnabled());
    EXPECT_EQ(find<QLabel>("printersEmptyText")->text(), "Scanning printers");

    // The scan ends on its own; the rig's two loopback printers give two rows.
    ASSERT_TRUE(waitUntil([&] { return !bloc().state().isScanning; }));
    ASSERT_EQ(tiles().size(), 2);
    EXPECT_EQ(find<QLabel>("printerCountPill")->text(), "2 printers");
    EXPECT_TRUE(
        find<QLabel>("printerScanStatus")->toolTip().startsWith("2 printers found | Last scan "));

    // Rows are found by printer id, because their order on screen is not assumed.
    PrinterTile* first = tileOf(firstPrinter);
    PrinterTile* second = tileOf(secondPrinter);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(in<QLabel>(first, "printerDetail")->text(), "127.0.0.1");
    EXPECT_EQ(in<QLabel>(first, "printerBadge")->text(), "Network");
    // A row's actions stay folded away until its header is clicked.
    EXPECT_FALSE(in<QWidget>(first, "printerActions")->isVisible());

    // Expanding one row collapses the other.
    click(in(second, "printerTileHeader"));
    click(in(first, "printerTileHeader"));
    // Looked up again after the clicks, in case the rows were replaced.
    first = tileOf(firstPrinter);
    second = tileOf(secondPrinter);
    EXPECT_TRUE(in<QWidget>(first, "printerActions")->isVisible());
    EXPECT_FALSE(in<QWidget>(second, "printerActions")->isVisible());
    // Before connecting, test print is disabled and disconnect is not offered.
    EXPECT_FALSE(in(first, "testPrintButton")->isEnabled());
    EXPECT_TRUE(in(first, "disconnectButton")->isHidden());

    click(in(first, "connectButton"));
    // The status is connecting right after the click, before the printer answers, and every
    // connect button is disabled while it lasts.
    ASSERT_EQ(bloc().state().status, PrinterLifecycleStatus::connecting);
    EXPECT_TRUE(in<SpinnerButton>(first, "connectButton")->isBusy());
    EXPECT_FALSE(in(first, "connectButton")->isEnabled());
    EXPECT_FALSE(in(second, "connectButton")->isEnabled());
    expectMessage("Printer connected", SnackbarKind::success);

    first = tileOf(firstPrinter);
    EXPECT_EQ(in<QLabel>(first, "printerStatusPill")->text(), "Connected");
    EXPECT_TRUE(in<QWidget>(first, "printerActions")->isVisible());
    EXPECT_TRUE(in(first, "connectButton")->isHidden());
    // Another printer may still be asked for; the state machine says why not.
    click(in(tileOf(secondPrinter), "printerTileHeader"));
    click(in(tileOf(secondPrinter), "connectButton"));
    expectMessage("Disconnect the current printer first", SnackbarKind::error);

    // Opening the second row folded the first, so its header is clicked again to reach its
    // actions.
    click(in(tileOf(firstPrinter), "printerTileHeader"));
    click(in(tileOf(firstPrinter), "testPrintButton"));
    EXPECT_TRUE(in<SpinnerButton>(tileOf(firstPrinter), "testPrintButton")->isBusy());
    expectMessage("Test print sent", SnackbarKind::success);
    // Passes only once the first loopback printer has really received one job.
    ASSERT_TRUE(waitUntil([&] { return rig.first.jobs().size() == 1; }));
    EXPECT_TRUE(in(tileOf(firstPrinter), "testPrintButton")->isEnabled());

    click(in(tileOf(firstPrinter), "disconnectButton"));
    expectMessage("Printer disconnected", SnackbarKind::success);
    EXPECT_TRUE(in<QWidget>(tileOf(firstPrinter), "printerStatusPillFrame")->isHidden());
    // The service itself no longer holds an active printer, not just the screen.
    EXPECT_FALSE(rig.service->activePrinter().has_value());
}

TEST_F(PrinterSetupPageTest, AddsANetworkPrinterByHandAndConnectsIt)
{
    open();
    QStringList errors;
    // The hook gets the dialog the page opens and fills it in by key presses, the way a person
    // would.
    AppDialogs::setTestHook([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Add network printer");
        auto* address = in<QLineEdit>(&dialog, "printerAddressField");
        auto* port = in<QLineEdit>(&dialog, "printerPortField");
        EXPECT_EQ(port->text(), "9100");
        // An empty address, a host name instead of an IP address, and a port above 65535. Each is
        // submitted in turn, and the error shown for it is kept.
        const std::pair<const char*, const char*> wrongInputs[] = {
            {"", "9100"}, {"printer.local", "9100"}, {"127.0.0.1", "70000"}};
        for (const auto& [addressText, portText] : wrongInputs) {
            address->clear();
            port->clear();
            QTest::keyClicks(address, QString::fromLatin1(addressText));
            QTest::keyClicks(port, QString::fromLatin1(portText));
            click(in(&dialog, "addPrinterSubmitButton"));
            errors << in<QLabel>(&dialog, "addPrinterError")->text();
        }
        // None of the three wrong inputs closed the dialog.
        EXPECT_TRUE(dialog.isVisible());
        address->clear();
        port->clear();
        QTest::keyClicks(address, QStringLiteral("127.0.0.1"));
        // The real loopback address with the rig's first port gives a printer that equals
        // firstPrinter.
        QTest::keyClicks(port, QString::number(rig.first.port()));
        click(in(&dialog, "addPrinterSubmitButton"));
    });
    click(find("addNetworkPrinterButton"));
    ASSERT_TRUE(waitUntil([&] { return tiles().size() == 1; }));
    // One message for each wrong input, in the order they were tried.
    EXPECT_EQ(errors, (QStringList{"Network printer IP address is missing.",
                                   "Invalid network printer IP address: printer.local",
                                   "Invalid network printer port: 70000"}));

    PrinterTile* added = tileOf(firstPrinter);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(in<QLabel>(added, "printerName")->text(), firstPrinter.name);
    EXPECT_TRUE(in(added, "removePrinterButton")->isVisible());
    // The new row is open, so connecting is one click.
    click(in(added, "connectButton"));
    expectMessage("Printer connected", SnackbarKind::success);
    EXPECT_TRUE(rig.service->isConnectedTo(firstPrinter));
    // Connecting also stores the printer as the selected one in the repository.
    EXPECT_EQ(rig.repository->getSelectedPrinter(), firstPrinter);

    // Only a printer that is not connected can be removed.
    added = tileOf(firstPrinter);
    EXPECT_FALSE(in(added, "removePrinterButton")->isVisible());
    click(in(added, "disconnectButton"));
    expectMessage("Printer disconnected", SnackbarKind::success);
    added = tileOf(firstPrinter);
    ASSERT_NE(added, nullptr);
    auto* remove = in<QPushButton>(added, "removePrinterButton");
    // Assistive technology reads out the same name as the visible text.
    EXPECT_EQ(remove->accessibleName(), remove->text());
    click(remove);
    expectMessage("Printer removed", SnackbarKind::success);
    EXPECT_EQ(tileOf(firstPrinter), nullptr);
    EXPECT_EQ(rig.repository->getAddedPrinters(), QList<PrinterSetupDevice>{});
}

TEST_F(PrinterSetupPageTest, DismissingTheAddDialogAddsNothing)
{
    open();
    // Types an address, then cancels, so nothing typed may reach the bloc.
    AppDialogs::setTestHook([&](QDialog& dialog) {
        QTest::keyClicks(in<QLineEdit>(&dialog, "printerAddressField"),
                         QStringLiteral("127.0.0.1"));
        click(in(&dialog, "addPrinterCancelButton"));
    });
    click(find("addNetworkPrinterButton"));
    // Waiting for the dialog to be gone makes the checks below run after any handling of the
    // cancel.
    EXPECT_TRUE(
        waitUntil([&] { return window()->findChild<AddNetworkPrinterDialog*>() == nullptr; }));
    EXPECT_TRUE(bloc().state().printers.isEmpty());
    EXPECT_EQ(events.count("PrinterEvent.printerAdded"), 0);
}

TEST_F(PrinterSetupPageTest, SavedPrinterThatIsOffShowsSelectedAndConnect)
{
    rig.repository->saveSelectedPrinter(firstPrinter);
    // The saved printer cannot be reached, so on opening the bloc finds it unavailable and does
    // not connect.
    rig.first.refuseConnections();
    open();
    ASSERT_EQ(bloc().state().status, PrinterLifecycleStatus::unavailable);
    PrinterTile* saved = tileOf(firstPrinter);
    ASSERT_NE(saved, nullptr);
    // The pill reads Selected rather than Connected for a saved printer that is off.
    EXPECT_EQ(in<QLabel>(saved, "printerStatusPill")->text(), "Selected");
    click(in(saved, "printerTileHeader"));
    saved = tileOf(firstPrinter);
    EXPECT_TRUE(in(saved, "connectButton")->isVisible());
    EXPECT_TRUE(in(saved, "connectButton")->isEnabled());
    // Connect stays possible for a retry, while test print needs a live connection.
    EXPECT_FALSE(in(saved, "testPrintButton")->isEnabled());
    EXPECT_TRUE(find<QLabel>("printerScanStatus")
                    ->toolTip()
                    .startsWith("Saved printer unavailable. Reconnect in Printer Setup."));
}

TEST_F(PrinterSetupPageTest, RendersEmptyScanningAndConnected)
{
    // Each window size opens the page anew and saves one image of the empty screen.
    for (const QSize size : windowSizes) {
        window()->resize(size);
        open();
        save(window()->grab().toImage(), QStringLiteral("printer-setup-empty"), size);
    }
    window()->resize(windowSizes.first());
    chooseNetwork();
    click(find("toolbarScanButton"));
    // Taken right after the click, while the scan is still running.
    save(window()->grab().toImage(), QStringLiteral("printer-setup-scanning"), windowSizes.first());
    ASSERT_TRUE(waitUntil([&] { return !bloc().state().isScanning; }));
    click(in(tileOf(firstPrinter), "printerTileHeader"));
    click(in(tileOf(firstPrinter), "connectButton"));
    ASSERT_TRUE(waitUntil([&] { return bloc().state().connectedPrinter.has_value(); }));
    for (const QSize size : windowSizes) {
        window()->resize(size);
        // A short wait after each resize lets the layout settle before the grab.
        QTest::qWait(50);
        save(window()->grab().toImage(), QStringLiteral("printer-setup-connected"), size);
    }
    window()->resize(windowSizes.first());
    QTest::qWait(50);
    saveWithDialog(
        QStringLiteral("printer-setup-add-dialog"), windowSizes.first(),
        [this] { click(find("addNetworkPrinterButton")); }, 100);
}

TEST_F(PrinterSetupPageTest, TheSelectedPrinterRowOffersPaperAndTextChoices)
{
    rig.repository->saveSelectedPrinter(firstPrinter);
    open();
    chooseNetwork();
    click(find("toolbarScanButton"));
    ASSERT_TRUE(waitUntil([&] { return !bloc().state().isScanning && tiles().size() == 2; }));
    // After the scan the saved printer is connected without any click, and the test waits for
    // that.
    ASSERT_TRUE(waitUntil([&] { return bloc().state().connectedPrinter == firstPrinter; }));

    // Only the selected printer's row offers them, once expanded.
    click(in(tileOf(secondPrinter), "printerTileHeader"));
    EXPECT_FALSE(in<QWidget>(tileOf(secondPrinter), "printerFormatChoices")->isVisible());
    click(in(tileOf(firstPrinter), "printerTileHeader"));
    PrinterTile* first = tileOf(firstPrinter);
    ASSERT_TRUE(in<QWidget>(first, "printerFormatChoices")->isVisible());

    auto* paper = in<QComboBox>(first, "paperWidthChoice");
    auto* text = in<QComboBox>(first, "nonAsciiTextChoice");
    auto* drawer = in<QComboBox>(first, "cashDrawerChoice");
    // Defaults for a printer with no stored format: 80 mm paper, non-ASCII text printed as an
    // image, no cash drawer.
    EXPECT_EQ(paper->currentText(), "80 mm (48 columns)");
    EXPECT_EQ(text->currentText(), "Print as image");
    EXPECT_EQ(drawer->currentText(), "None");
    for (const auto& [choice, label] :
         {std::pair{paper, QStringLiteral("Paper")}, {text, QStringLiteral("Non-English text")},
          {drawer, QStringLiteral("Cash drawer")}}) {
        // Each combo box is described by its caption, has a caption label whose buddy it is, and
        // is reachable by assistive technology.
        EXPECT_EQ(choice->accessibleDescription(), label);
        const QList<QLabel*> captions = first->findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(captions.begin(), captions.end(), [&](QLabel* caption) {
            return caption->buddy() == choice && caption->text() == label;
        }));
        EXPECT_TRUE(isReachedByAssistiveTechnology(choice));
    }

    // One Down key moves paper to 58 mm and text to UTF-8. The drawer takes two Down keys, from
    // None past the next entry to Pin 5.
    paper->setFocus();
    QTest::keyClick(paper, Qt::Key_Down);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Down);
    drawer->setFocus();
    QTest::keyClick(drawer, Qt::Key_Down);
    QTest::keyClick(drawer, Qt::Key_Down);
    const TicketFormat chosen{.paper = PaperWidth::mm58,
                              .nonAsciiText = NonAsciiText::utf8,
                              .drawer = CashDrawer::pin5};
    EXPECT_EQ(bloc().state().ticketFormat, chosen);
    // The choice is stored in the repository for this printer, not only kept in the bloc's state.
    EXPECT_EQ(rig.repository->getTicketFormat(firstPrinter), chosen);
    // Read through a fresh row lookup, so the rebuilt row shows the chosen values.
    EXPECT_EQ(in<QComboBox>(tileOf(firstPrinter), "paperWidthChoice")->currentText(),
              "58 mm (32 columns)");
    EXPECT_EQ(in<QComboBox>(tileOf(firstPrinter), "nonAsciiTextChoice")->currentText(),
              "Send as UTF-8");
    EXPECT_EQ(in<QComboBox>(tileOf(firstPrinter), "cashDrawerChoice")->currentText(), "Pin 5");
}
