/*
 * Tests the receipt print service, which reads the selected printer and its ticket format from the
 * persistence service and the shop texts and UPI settings from the app settings. It builds a
 * receipt with ReceiptBuilder and sends it through a PrinterSetupService. Some tests use
 * ScriptedConnection, which answers as set and records each refresh and send. Others drive a real
 * PrinterHelper against a loopback VirtualPrinter. Failures surface as a PrinterException, whose
 * message and kind the fixture captures. The tests also check what each failure leaves in the
 * selection and the stored connected flag.
 */
#include "printing/tickets/receipt_print_service.h"

#include "printing/fake_installed_printers.h"
#include "printing/printing_test_support.h"
#include "printing/setup/printer_exception.h"
#include "printing/setup/printer_helper.h"
#include "printing/tickets/receipt_builder.h"
#include "virtual_printer/escpos_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace printingtest;

namespace {

// A connection manager that answers as a test tells it to and records what it was asked.
class ScriptedConnection final : public PrinterSetupService {
public:
    // Chooses sendBytes's answer: accepts returns true, refuses returns false, and throws raises a
    // runtime_error after the call is recorded.
    enum class Send { accepts, refuses, throws };

    QList<PrinterKind> supportedPrinterTypes() const override { return {PrinterKind::network}; }
    std::optional<PrinterSetupDevice> activePrinter() const override { return std::nullopt; }
    // The same answer for any printer, so a test can let the refresh succeed yet leave the printer
    // unconnected.
    bool isConnectedTo(const PrinterSetupDevice&) const override { return staysConnected; }
    QCoro::Task<bool> connect(PrinterSetupDevice) override { co_return false; }
    QCoro::Task<bool> disconnect(PrinterSetupDevice) override { co_return false; }
    // Records the printer id before answering, so calls shows both the order and the count of
    // requests.
    QCoro::Task<bool> refreshConnection(PrinterSetupDevice printer) override
    {
        calls << "refresh " + printer.id();
        co_return refreshes;
    }
    // Readiness is not recorded, so a refused-by-status print shows only its refresh in calls.
    QCoro::Task<PrinterReadiness> readiness(PrinterSetupDevice) override { co_return reports; }
    QCoro::Task<bool> sendBytes(PrinterSetupDevice printer, QByteArray bytes) override
    {
        // The call is logged before any throw, so a throwing send still counts as a second call.
        calls << QStringLiteral("send %1 %2").arg(printer.id()).arg(bytes.size());
        if (send == Send::throws) {
            throw std::runtime_error("socket gone");
        }
        co_return send == Send::accepts;
    }
    void markDisconnectedByType(PrinterKind) override {}
    std::unique_ptr<PrinterDiscovery> discover(std::chrono::milliseconds, PrinterKind) override
    {
        return std::make_unique<PrinterDiscovery>();
    }
    QCoro::Task<bool> sendTestPrint(PrinterSetupDevice, TicketFormat) override { co_return false; }

    // Defaults describe a printer that connects, reports ready and accepts bytes; each test
    // changes only what it probes.
    bool refreshes = true;
    bool staysConnected = true;
    PrinterReadiness reports = PrinterReadiness::ready;
    Send send = Send::accepts;
    QStringList calls;
};

const QList<ReceiptItemModel> teaForTwo{{"Masala Chai", 2, 40}};
// The amounts are fixed rather than derived from the items, and the builder prints them as given.
const TaxCalculation teaForTwoBill{
    .subtotal = 33.9, .taxEnabled = true, .taxPercentage = 18, .taxAmount = 6.1, .totalAmount = 40};

class ReceiptPrintServiceTest : public PrintServiceTest {
protected:
    // The failure message, or nothing when the receipt printed.
    std::optional<QString> print(PrinterSetupService& connection)
    {
        // The connection belongs to the caller's stack, so it is wrapped in a shared_ptr with a
        // do-nothing deleter. The service is local to this call and never outlives it.
        ReceiptPrintService service(printers,
                                    std::shared_ptr<PrinterSetupService>(&connection, [](auto*) {}),
                                    builder, settings);
        // Only PrinterException is caught and turned into a message with its kind kept. Any other
        // exception escapes and fails the test.
        try {
            EXPECT_TRUE(awaitVoid(service.printReceipt(42, createdAt, teaForTwo, teaForTwoBill)));
        } catch (const PrinterException& failure) {
            lastFailureKind = failure.kind();
            return failure.message();
        }
        return std::nullopt;
    }

    // The kind of the last failure print() met.
    std::optional<FailureKind> lastFailureKind;

    // The receipt print() asks for, with the shop's texts as they are stored.
    ReceiptModel printedReceipt(ShopReceiptSettings shop) const
    {
        // Rebuilds the receipt the service should have asked for, so sent bytes can be compared
        // with a direct build for given shop texts.
        return ReceiptModel{.shop = std::move(shop),
                            .orderNumber = 42,
                            .createdAt = createdAt,
                            .items = teaForTwo,
                            .bill = teaForTwoBill};
    }

    std::shared_ptr<ReceiptBuilder> builder = std::make_shared<ReceiptBuilder>();
    // One fixed creation time serves both print() and printedReceipt, so both builds print the
    // same date and time.
    const Instant createdAt = Instant(std::chrono::sys_days(2026y / 3 / 7) + 8h + 35min);
};

} // namespace

TEST_F(ReceiptPrintServiceTest, PrintsTheReceiptOnTheSelectedPrinterWithTheShopsTexts)
{
    VirtualPrinter printer;
    ASSERT_TRUE(printer.listen());
    const PrinterSetupDevice counter = networkPrinter(printer);
    printers->saveSelectedPrinter(counter);
    // Stored texts are trimmed before use. A blank name and a whitespace-only note fall back to
    // the defaults the expected receipt shows.
    database.appDatabase()->saveAppSettings({{"shop_name", "   "},
                                             {"shop_address", " 12 Market Road "},
                                             {"shop_mobile", " 98765 "},
                                             {"thank_you_note", " \n "}});
    PrinterHelper helper(std::make_shared<FakeInstalledPrinters>(), nullptr, clock);

    // No ticket format was saved, so the default format lays out the receipt.
    EXPECT_EQ(print(helper), std::nullopt);

    const QByteArray expected =
        ReceiptBuilder().build(printedReceipt({.shopName = "Tillora",
                                               .shopAddress = "12 Market Road",
                                               .shopMobile = "98765",
                                               .thankYouNote = "Thank you. Visit again"}),
                               TicketFormat{});
    ASSERT_TRUE(waitUntil([&] { return printer.jobs().size() == 1; }));
    EXPECT_EQ(printer.jobs().first(), expected);
    EXPECT_EQ(escpostext::render(expected).mid(1, 3),
              (QStringList{"CB|Tillora", "C |12 Market Road", "C |Phone: 98765"}));
    // A successful print leaves the helper connected to the printer.
    EXPECT_TRUE(helper.isConnectedTo(counter));
}

TEST_F(ReceiptPrintServiceTest, TheSelectedPrinterPaperLaysOutTheReceipt)
{
    VirtualPrinter printer;
    ASSERT_TRUE(printer.listen());
    const PrinterSetupDevice counter = networkPrinter(printer);
    printers->saveSelectedPrinter(counter);
    const TicketFormat narrow{.paper = PaperWidth::mm58};
    // The saved 58 mm format must reach the builder. The job equals the narrow build and differs
    // from the default one, so the two cannot be confused.
    printers->saveTicketFormat(counter, narrow);
    PrinterHelper helper(std::make_shared<FakeInstalledPrinters>(), nullptr, clock);

    EXPECT_EQ(print(helper), std::nullopt);

    const ReceiptModel receipt =
        printedReceipt({.shopName = "Tillora", .thankYouNote = "Thank you. Visit again"});
    ASSERT_TRUE(waitUntil([&] { return printer.jobs().size() == 1; }));
    EXPECT_EQ(printer.jobs().first(), ReceiptBuilder().build(receipt, narrow));
    EXPECT_NE(printer.jobs().first(), ReceiptBuilder().build(receipt, TicketFormat{}));
}

TEST_F(ReceiptPrintServiceTest, WithoutASelectedPrinterNothingIsBuiltOrSent)
{
    ScriptedConnection connection;

    // With no selection the service fails before touching the connection, so neither a refresh nor
    // a send is recorded.
    EXPECT_EQ(print(connection),
              QStringLiteral("No printer selected. Connect a printer in Printer Setup."));
    EXPECT_EQ(lastFailureKind, FailureKind::noPrinterSelected);
    EXPECT_TRUE(connection.calls.isEmpty());
}

TEST_F(ReceiptPrintServiceTest, PrinterFailuresKeepTheSelectionAndMarkThePrinterDisconnected)
{
    using Send = ScriptedConnection::Send;
    struct Case {
        const char* name;
        bool refreshes;
        bool staysConnected;
        Send send;
        QString message;
        int calls;
    };
    // A failed refresh, or one that leaves the printer unconnected, fails as not reachable after
    // one call. A refused or throwing send fails after both the refresh and the send.
    const Case cases[] = {
        {"refresh fails", false, true, Send::accepts,
         "Printer is not reachable. Ensure it is powered on and connected.", 1},
        {"refresh leaves it unconnected", true, false, Send::accepts,
         "Printer is not reachable. Ensure it is powered on and connected.", 1},
        {"printer refuses the bytes", true, true, Send::refuses,
         "Printer did not accept the receipt.", 2},
        {"sending throws", true, true, Send::throws, "Printing failed", 2},
    };
    // Each case reselects the printer and uses a fresh connection. In every case the selection
    // survives and the row's connected column drops to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printers->saveSelectedPrinter(selected);
        ScriptedConnection connection;
        connection.refreshes = c.refreshes;
        connection.staysConnected = c.staysConnected;
        connection.send = c.send;

        EXPECT_EQ(print(connection), c.message);

        EXPECT_EQ(connection.calls.size(), c.calls);
        EXPECT_EQ(printers->getSelectedPrinter(), selected);
        EXPECT_EQ(connectedColumn(), std::vector<std::string>{"0"});
    }
}

TEST_F(ReceiptPrintServiceTest, BusyConnectionManagerMeansThePrinterIsNotReachable)
{
    VirtualPrinter hungPrinter;
    ASSERT_TRUE(hungPrinter.listen());
    ASSERT_TRUE(hungPrinter.stopAnswering());
    printers->saveSelectedPrinter(selected);
    // connectLimit bounds the connect to the printer that stopped answering. It is started but not
    // awaited, so it is still running when the print begins.
    PrinterHelper helper(std::make_shared<FakeInstalledPrinters>(), nullptr, clock,
                         {.connectLimit = 300ms});
    QCoro::Task<bool> connecting = helper.connect(networkPrinter(hungPrinter));

    // While the connect runs, the print reports the printer as not reachable; afterwards the
    // pending connect completes with false.
    EXPECT_EQ(print(helper),
              QStringLiteral("Printer is not reachable. Ensure it is powered on and connected."));
    EXPECT_EQ(await(std::move(connecting)), false);
}

TEST_F(ReceiptPrintServiceTest, APrinterThatCannotPrintGetsNothingAndStaysConnected)
{
    // Status failures stop the print after the refresh with no send. Unlike connection failures,
    // they leave the row connected.
    const std::pair<PrinterReadiness, QString> cases[] = {
        {PrinterReadiness::paperOut, "Printer is out of paper"},
        {PrinterReadiness::coverOpen, "Printer cover is open"},
    };
    for (const auto& [readiness, message] : cases) {
        SCOPED_TRACE(message.toStdString());
        printers->saveSelectedPrinter(selected);
        ScriptedConnection connection;
        connection.reports = readiness;

        EXPECT_EQ(print(connection), message);

        EXPECT_EQ(connection.calls, QStringList{"refresh " + selected.id()});
        EXPECT_EQ(printers->getSelectedPrinter(), selected);
        EXPECT_EQ(connectedColumn(), std::vector<std::string>{"1"});
    }
}

// The printer's own answers to the status requests, over the real connection.
TEST_F(ReceiptPrintServiceTest, StatusAnswersOfTheLoopbackPrinterDecideWhetherTheReceiptIsSent)
{
    using Answers = VirtualPrinter::StatusAnswers;
    using Condition = VirtualPrinter::Condition;
    struct Case {
        const char* name;
        Answers answers;
        std::optional<QString> message;
    };
    // Only the paper-end and cover-open answers block the print. Paper near its end, silence
    // within the 100 ms statusLimit, and bytes that are not status all let the receipt go out.
    const Case cases[] = {
        {"ready", VirtualPrinter::statusAnswersOf(Condition::ready), std::nullopt},
        {"paper end", VirtualPrinter::statusAnswersOf(Condition::paperOut),
         "Printer is out of paper"},
        {"cover open", VirtualPrinter::statusAnswersOf(Condition::coverOpen),
         "Printer cover is open"},
        {"paper near its end only", {{2, 0x12}, {4, 0x1E}}, std::nullopt},
        {"silent: assumed ready", {}, std::nullopt},
        {"answers with bytes that are no status", {{2, 0x96}, {4, 0xFF}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualPrinter printer;
        ASSERT_TRUE(printer.listen());
        printer.setStatusAnswers(c.answers);
        const PrinterSetupDevice counter = networkPrinter(printer);
        printers->saveSelectedPrinter(counter);
        PrinterHelper helper(std::make_shared<FakeInstalledPrinters>(), nullptr, clock,
                             {.statusLimit = 100ms});

        EXPECT_EQ(print(helper), c.message);

        EXPECT_TRUE(helper.isConnectedTo(counter));
        // Asked once for the ticket: the cover, then the paper.
        EXPECT_EQ(printer.statusRequests(), (QList<int>{2, 4}));
        // A blocked print must leave the printer with nothing received, not even part of a job.
        if (c.message) {
            EXPECT_TRUE(printer.received().isEmpty());
        } else {
            ASSERT_TRUE(waitUntil([&] { return printer.jobs().size() == 1; }));
            EXPECT_TRUE(escpostext::render(printer.jobs().first()).join('\n').contains("Ord#42"));
        }
    }
}

TEST_F(ReceiptPrintServiceTest, ACashSaleOpensTheStoredDrawerAndTheQrCodeFollowsTheSettings)
{
    VirtualPrinter printer;
    ASSERT_TRUE(printer.listen());
    const PrinterSetupDevice counter = networkPrinter(printer);
    printers->saveSelectedPrinter(counter);
    printers->saveTicketFormat(counter, {.drawer = CashDrawer::pin2});
    database.appDatabase()->saveAppSettings(
        {{"shop_name", "Corner & Co"}, {"upi_id", " corner@bank "}, {"print_upi_qr", "false"}});
    PrinterHelper helper(std::make_shared<FakeInstalledPrinters>(), nullptr, clock);
    ReceiptPrintService service(printers, std::shared_ptr<PrinterSetupService>(&helper, [](auto*) {}),
                                builder, settings);
    // One service prints receipts in turn. printPaid waits for exactly one more job than before
    // and renders the newest, so each check sees only its own receipt.
    const auto printPaid = [&](std::optional<Payment> payment) {
        const qsizetype before = printer.jobs().size();
        EXPECT_TRUE(awaitVoid(service.printReceipt(42, createdAt, teaForTwo, teaForTwoBill, payment)));
        EXPECT_TRUE(waitUntil([&] { return printer.jobs().size() == before + 1; }));
        return escpostext::render(printer.jobs().last());
    };

    // Cash of 50 against a total of 40 opens the stored pin-2 drawer first and prints change of
    // 10.00. With print_upi_qr false, no QR appears.
    const QStringList cash = printPaid(Payment::cash(50, 40));
    EXPECT_EQ(cash.first(), "[drawer pin 2]");
    EXPECT_TRUE(cash.contains("L |Change                                  Rs.10.00"));
    EXPECT_FALSE(cash.filter("[QR:").size());

    database.appDatabase()->saveAppSetting("print_upi_qr", "true");
    // With the setting on, a UPI receipt carries a link built from the trimmed ID, the
    // percent-encoded shop name and the total to two decimals. There is no drawer pulse, since the
    // payment is not cash.
    const QStringList upi = printPaid(Payment::by(PaymentMethod::upi));
    EXPECT_EQ(upi.first(), "-- reset --");
    EXPECT_EQ(upi.filter("[QR:"),
              QStringList{"[QR: upi://pay?pa=corner@bank&pn=Corner%20%26%20Co&am=40.00&cu=INR]"});
    EXPECT_TRUE(upi.contains("C |corner@bank"));

    // A stored ID that breaks the rule is never printed as a link.
    database.appDatabase()->saveAppSetting("upi_id", "corner");
    EXPECT_FALSE(printPaid(std::nullopt).filter("[QR:").size());
}
