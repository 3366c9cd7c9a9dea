/*
 * Tests the printer persistence service against a temporary database. Saving a selected printer
 * writes one printers row per address and stores that row's key in the selected-printer app
 * setting; reads go back through the setting to the row. Hand-added printers, disconnection,
 * clearing and per-printer ticket formats all share those rows. The fixture pins the time zone and
 * uses a fake clock, so updated_at text is exact and moves only when the clock is advanced. Most
 * tests check both the service's answers and the raw columns via rowsAsText.
 */
#include "data/database/app_database.h"
#include "data/settings/setting_list.h"
#include "printing/storage/printer_persistence_service.h"
#include "shared/time/time_text.h"
#include "support/fake_clock.h"
#include "support/scoped_time_zone.h"
#include "support/temp_database.h"

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Members are built in declaration order. The zone is set first, then the database and clock, and
// the service is constructed last from the two fields above it. Moving the service above them
// would hand it members that are not yet built.
class PrinterPersistenceServiceTest : public ::testing::Test {
protected:
    // Returns the whole printers table as one pipe-joined string per row. Ordering by address
    // makes the comparison independent of the order in which rows were written.
    std::vector<std::string> printerRows()
    {
        return rowsAsText(database.db(), "SELECT address, name, type, vendor_id, product_id, "
                                         "is_ble, port, is_connected, updated_at FROM printers "
                                         "ORDER BY address");
    }
    // Reads the setting straight from the app database, bypassing the service, so a test can see
    // whether a save or clear changed the stored key itself.
    std::optional<QString> selection()
    {
        return database.appDatabase()->getAppSetting(setting::selectedPrinterAddress.key);
    }

    // Stored updated_at text is local time with no offset, so every value reads 5:30 ahead of the
    // clock's UTC instant.
    ScopedTimeZone zone{"Asia/Kolkata"};
    TempDatabase database;
    // 2026-03-07 08:35:09.123456 UTC, 14:05 in Kolkata.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(Instant(1772872509123456us));
    // The fake clock is shared with the service, so advance() on the fixture's pointer moves the
    // time the service stamps.
    PrinterPersistenceService service{database.appDatabase(), clock};
};

// A USB printer has no address. Its id, and so its row key, is built from the kind and the name,
// as the usb:Counter Printer row shows.
const PrinterSetupDevice counterUsb{.name = "Counter Printer", .type = PrinterKind::usb};

// Network devices from this helper differ only in port and name and always share one address,
// which the tests use to probe the one-row-per-address rule.
PrinterSetupDevice networkAt(int port, const QString& name)
{
    return {.name = name, .type = PrinterKind::network, .address = "192.168.1.50", .port = port};
}

} // namespace

// A blank stored key and a key with no matching row both read as no selection. getSelectedPrinter
// needs the setting to name an existing row.
TEST_F(PrinterPersistenceServiceTest, NothingIsSelectedUntilAPrinterIsSaved)
{
    EXPECT_EQ(service.getSelectedPrinter(), std::nullopt);
    for (const QString& stored : {QStringLiteral("   "), QStringLiteral("10.9.9.9")}) {
        SCOPED_TRACE(stored.toStdString());
        database.appDatabase()->saveAppSetting(setting::selectedPrinterAddress.key,
                                               stored);
        EXPECT_EQ(service.getSelectedPrinter(), std::nullopt);
    }
}

// Even though counterUsb sets no port, the USB row stores 9100. It also has no vendor or product
// id and is_connected 1. Reading it back yields a device equal to the one saved, still without an
// address.
TEST_F(PrinterPersistenceServiceTest, SavesAUsbPrinterUnderItsIdAndReadsItBack)
{
    service.saveSelectedPrinter(counterUsb);

    EXPECT_EQ(printerRows(),
              std::vector<std::string>{"usb:Counter Printer|Counter Printer|usb|NULL|"
                                       "NULL|0|9100|1|2026-03-07T14:05:09.123456"});
    EXPECT_EQ(selection(), QStringLiteral("usb:Counter Printer"));
    const auto selected = service.getSelectedPrinter();
    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(*selected, counterUsb);
    EXPECT_EQ(selected->address, std::nullopt);
}

TEST_F(PrinterPersistenceServiceTest, OnlyTheLastSavedPrinterIsConnectedAndSelected)
{
    // The second network save lands on the first one's row. The USB row survives the third save
    // but loses its connected flag, so only the latest save is connected.
    service.saveSelectedPrinter(networkAt(9100, QStringLiteral("First")));
    service.saveSelectedPrinter(counterUsb);
    service.saveSelectedPrinter(networkAt(9101, QStringLiteral("Second")));

    // One IPv4 address is one row, whatever the port; the later save wins.
    EXPECT_EQ(printerRows(),
              (std::vector<std::string>{
                  "192.168.1.50|Second|network|NULL|NULL|0|9101|1|2026-03-07T14:05:09.123456",
                  "usb:Counter Printer|Counter Printer|usb|NULL|NULL|0|9100|0|"
                  "2026-03-07T14:05:09.123456"}));
    // The port is part of a device id even though rows are keyed by address alone, so two
    // different ids can map to one row.
    EXPECT_NE(networkAt(9100, QString()).id(), networkAt(9101, QString()).id());
    EXPECT_EQ(service.getSelectedPrinter(), networkAt(9101, QStringLiteral("Second")));
}

TEST_F(PrinterPersistenceServiceTest, DisconnectingKeepsTheSelectionAndClearingForgetsIt)
{
    const PrinterSetupDevice printer = networkAt(9100, QStringLiteral("Front"));
    service.saveSelectedPrinter(printer);
    // Advancing before the disconnect is what makes its updated_at exactly one second later than
    // the save's.
    clock->advance(1s);

    // Disconnecting only clears is_connected and restamps the row; the selection setting survives,
    // so the printer still reads back as selected.
    service.markPrinterDisconnected(printer);
    EXPECT_EQ(rowsAsText(database.db(), "SELECT is_connected, updated_at FROM printers"),
              std::vector<std::string>{"0|2026-03-07T14:05:10.123456"});
    EXPECT_EQ(service.getSelectedPrinter(), printer);

    // Resaving first means the clear starts from a connected row. Clearing then zeroes
    // is_connected, keeps the row and deletes the setting.
    service.saveSelectedPrinter(printer);
    service.clearSelectedPrinter(printer);
    EXPECT_EQ(rowsAsText(database.db(), "SELECT is_connected FROM printers"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(selection(), std::nullopt);
    EXPECT_EQ(service.getSelectedPrinter(), std::nullopt);
}

TEST_F(PrinterPersistenceServiceTest, ReadsOddStoredRowsAsTheirNearestMeaning)
{
    // The rows are written by SQL outside the service, with values it would not write itself:
    // is_ble 2, a padded mixed-case type, a blank vendor id, an empty product id and port 0.
    database.db().exec("INSERT INTO printers (address, name, type, vendor_id, product_id, is_ble, "
                       "port, is_connected) VALUES "
                       "('AA:BB', 'Pocket', 'bluetooth', NULL, NULL, 2, 9100, 1), "
                       "('10.0.0.9', 'Kitchen', 'Network ', ' ', '', 0, 0, 1)");
    struct Case {
        QString key;
        PrinterSetupDevice expected;
    };
    // The expectations show how reads tolerate such values. is_ble 2 reads as false. 'Network '
    // matches after trimming and case folding. Blank and empty ids read as absent. Port 0 yields
    // the device's default port.
    const Case cases[] = {
        {"AA:BB",
         {.name = "Pocket", .type = PrinterKind::bluetooth, .address = "AA:BB", .isBle = false}},
        {"10.0.0.9", {.name = "Kitchen", .type = PrinterKind::network, .address = "10.0.0.9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        database.appDatabase()->saveAppSetting(setting::selectedPrinterAddress.key,
                                               c.key);
        EXPECT_EQ(service.getSelectedPrinter(), c.expected);
    }
}

TEST_F(PrinterPersistenceServiceTest, PrinterAddedByHandStaysThroughConnectingUntilRemoved)
{
    const PrinterSetupDevice kitchen = networkAt(9101, QStringLiteral("192.168.1.50:9101"));
    const PrinterSetupDevice front{.name = "Front",
                                   .type = PrinterKind::network,
                                   .address = "192.168.1.60"};
    // Hand-added rows are stored unconnected. Adding kitchen again neither duplicates its row nor
    // moves it after front in the added list.
    service.saveAddedPrinter(kitchen);
    service.saveAddedPrinter(front);
    service.saveAddedPrinter(kitchen);
    EXPECT_EQ(service.getAddedPrinters(), (QList{kitchen, front}));
    EXPECT_EQ(rowsAsText(database.db(), "SELECT is_connected FROM printers WHERE address = "
                                        "'192.168.1.50'"),
              std::vector<std::string>{"0"});

    // Selecting and then clearing a hand-added printer leaves it in the added list. Selecting
    // front keeps front there too.
    service.saveSelectedPrinter(kitchen);
    service.clearSelectedPrinter(kitchen);
    service.saveSelectedPrinter(front);
    EXPECT_EQ(service.getAddedPrinters(), (QList{kitchen, front}));

    // Removing the unselected kitchen leaves front selected. Removing front deletes its row and
    // the setting with it, leaving the table empty.
    service.removeAddedPrinter(kitchen);
    EXPECT_EQ(service.getAddedPrinters(), QList{front});
    EXPECT_EQ(service.getSelectedPrinter(), front);
    // Removing the selected printer forgets the selection with it.
    service.removeAddedPrinter(front);
    EXPECT_EQ(service.getAddedPrinters(), QList<PrinterSetupDevice>{});
    EXPECT_EQ(printerRows(), std::vector<std::string>{});
    EXPECT_EQ(selection(), std::nullopt);
}

// Both printers sit on one address, so only one of them can own the row at a time.
TEST_F(PrinterPersistenceServiceTest, OneRowPerAddressDecidesBetweenTwoPrintersOnIt)
{
    const PrinterSetupDevice byHand = networkAt(9101, QStringLiteral("192.168.1.50:9101"));
    const PrinterSetupDevice scanned = networkAt(9100, QStringLiteral("192.168.1.50:9100"));

    // Connecting another printer at the address replaces the one added by hand.
    service.saveAddedPrinter(byHand);
    // Selecting scanned takes over the row that byHand was added on, so byHand disappears from the
    // added list.
    service.saveSelectedPrinter(scanned);
    EXPECT_EQ(service.getAddedPrinters(), QList<PrinterSetupDevice>{});
    EXPECT_EQ(service.getSelectedPrinter(), scanned);

    // Adding one by hand never takes the selected printer's row; the printer itself is marked.
    EXPECT_THROW(service.saveAddedPrinter(byHand), std::exception);
    EXPECT_EQ(service.getSelectedPrinter(), scanned);
    // Removal has to match the printer and not just the address. Removing byHand leaves scanned's
    // row and selection alone.
    service.removeAddedPrinter(byHand);
    EXPECT_EQ(service.getSelectedPrinter(), scanned);
    // Adding the selected printer itself marks its row as added while it stays connected, so it is
    // both selected and added.
    service.saveAddedPrinter(scanned);
    EXPECT_EQ(service.getAddedPrinters(), QList{scanned});
    EXPECT_EQ(rowsAsText(database.db(), "SELECT is_connected FROM printers"),
              std::vector<std::string>{"1"});

    // Without a selection on the address, the later added printer wins.
    service.clearSelectedPrinter(scanned);
    service.saveAddedPrinter(byHand);
    EXPECT_EQ(service.getAddedPrinters(), QList{byHand});
}

// The ticket format lives in nullable columns on the printer's row. Reads with no row, or with
// NULL columns, give TicketFormat{}.
TEST_F(PrinterPersistenceServiceTest, TicketFormatIsKeptOnThePrinterRowAndDefaultsWhereAbsent)
{
    const PrinterSetupDevice counter = networkAt(9100, QStringLiteral("Counter"));
    const PrinterSetupDevice other = networkAt(9101, QStringLiteral("Other"));
    const TicketFormat narrowUtf8{.paper = PaperWidth::mm58,
                                  .nonAsciiText = NonAsciiText::utf8,
                                  .drawer = CashDrawer::pin5};

    // Nothing stored: the defaults, and nothing to keep a choice on.
    EXPECT_EQ(service.getTicketFormat(counter), TicketFormat{});
    // With no row for this exact printer there is nowhere to keep a choice, so saving throws.
    EXPECT_THROW(service.saveTicketFormat(counter, narrowUtf8), std::exception);

    service.saveSelectedPrinter(counter);
    EXPECT_EQ(service.getTicketFormat(counter), TicketFormat{});
    service.saveTicketFormat(counter, narrowUtf8);
    EXPECT_EQ(service.getTicketFormat(counter), narrowUtf8);
    EXPECT_EQ(rowsAsText(database.db(), "SELECT paper_width, non_ascii_text, cash_drawer FROM printers"),
              std::vector<std::string>{"58|utf8|5"});

    // Rewriting the same printer's row keeps its choices; another printer at the address
    // neither reads them nor keeps them.
    service.clearSelectedPrinter(counter);
    // Clearing and reselecting the same printer rewrites its row but keeps the format columns.
    // Selecting other on the shared address replaces the row and nulls them.
    service.saveSelectedPrinter(counter);
    EXPECT_EQ(service.getTicketFormat(counter), narrowUtf8);
    EXPECT_EQ(service.getTicketFormat(other), TicketFormat{});
    EXPECT_THROW(service.saveTicketFormat(other, narrowUtf8), std::exception);
    service.saveSelectedPrinter(other);
    EXPECT_EQ(service.getTicketFormat(other), TicketFormat{});
    EXPECT_EQ(rowsAsText(database.db(), "SELECT paper_width, non_ascii_text, cash_drawer FROM printers"),
              std::vector<std::string>{"NULL|NULL|NULL"});

    // Values this version does not write read as the defaults.
    const std::pair<const char*, TicketFormat> stored[] = {
        {"UPDATE printers SET paper_width = 58, non_ascii_text = 'image'",
         {.paper = PaperWidth::mm58}},
        {"UPDATE printers SET paper_width = 57, non_ascii_text = 'UTF8'", {}},
        {"UPDATE printers SET paper_width = '58mm', non_ascii_text = 1", {}},
        {"UPDATE printers SET paper_width = 80, non_ascii_text = 'utf8'",
         {.nonAsciiText = NonAsciiText::utf8}},
        {"UPDATE printers SET non_ascii_text = NULL, cash_drawer = 2", {.drawer = CashDrawer::pin2}},
        {"UPDATE printers SET cash_drawer = 3", {}},
        {"UPDATE printers SET cash_drawer = 'pin 5'", {}},
        {"UPDATE printers SET cash_drawer = 5.0", {.drawer = CashDrawer::pin5}},
    };
    // The updates build on one another, and each column is read on its own, so a bad value resets
    // only its own field. 58 with 'image' keeps the narrow paper. 57 and '58mm' fall back, and so
    // does 'UTF8', which shows case matters. Only 2 and 5 name drawer pins, and the real 5.0 still
    // counts as 5.
    for (const auto& [update, expected] : stored) {
        SCOPED_TRACE(update);
        database.db().exec(update);
        EXPECT_EQ(service.getTicketFormat(other), expected);
    }
}
