/*
 * Checks how the report print service turns a sales report and the saved shop settings into one
 * printed job, and how it fails. The fixture builds a fresh service around a chosen connection for
 * each `print()` call. That call reports a `PrinterException` as its message and kind, and lets
 * any other exception escape. Cases run against a real `PrinterHelper` talking to a
 * `VirtualPrinter`, or against a strict mock whose scripted calls pin down exactly which
 * connection steps the service may take. After each case the test inspects the printer selection
 * and the stored connected flag.
 */
#include "printing/tickets/report_print_service.h"

#include "printing/fake_installed_printers.h"
#include "printing/printing_test_support.h"
#include "printing/setup/printer_exception.h"
#include "printing/setup/printer_helper.h"
#include "printing/tickets/report_receipt_builder.h"
#include "virtual_printer/escpos_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace printingtest;
using ::testing::_;
using ::testing::Return;

namespace {

QCoro::Task<bool> answer(bool value) { co_return value; }

QCoro::Task<PrinterReadiness> ready() { co_return PrinterReadiness::ready; }

// A task whose body throws, standing in for a send that fails with an exception rather than
// answering false.
QCoro::Task<bool> raise()
{
    throw std::runtime_error("socket gone");
    // Never reached, but this `co_return` makes the function a coroutine, so the throw belongs to
    // the task's body rather than to the call that creates it.
    co_return false;
}

// A connection manager whose answers each test scripts; anything unscripted fails the test.
class MockConnection : public PrinterSetupService {
public:
    MOCK_METHOD(QList<PrinterKind>, supportedPrinterTypes, (), (const, override));
    MOCK_METHOD(std::optional<PrinterSetupDevice>, activePrinter, (), (const, override));
    MOCK_METHOD(bool, isConnectedTo, (const PrinterSetupDevice&), (const, override));
    MOCK_METHOD(QCoro::Task<bool>, connect, (PrinterSetupDevice), (override));
    MOCK_METHOD(QCoro::Task<bool>, disconnect, (PrinterSetupDevice), (override));
    MOCK_METHOD(QCoro::Task<bool>, refreshConnection, (PrinterSetupDevice), (override));
    MOCK_METHOD(QCoro::Task<PrinterReadiness>, readiness, (PrinterSetupDevice), (override));
    MOCK_METHOD(QCoro::Task<bool>, sendBytes, (PrinterSetupDevice, QByteArray), (override));
    MOCK_METHOD(void, markDisconnectedByType, (PrinterKind), (override));
    MOCK_METHOD(std::unique_ptr<PrinterDiscovery>, discover,
                (std::chrono::milliseconds, PrinterKind), (override));
    MOCK_METHOD(QCoro::Task<bool>, sendTestPrint, (PrinterSetupDevice, TicketFormat), (override));
};

const QDate firstOfMarch(2026, 3, 1);
const QDate thirdOfMarch(2026, 3, 3);

// The totals agree with each other: revenue 40 equals subtotal 33.9 plus tax 6.1, and
// `averagePerDay` 13.33 is 40 spread over the three days of the range. The daily entries run from
// the end date back to the start date, and only the middle day holds the one order.
const MonthlySalesReportModel marchReport{
    .totalOrders = 1,
    .totalRevenue = 40,
    .totalSubtotal = 33.9,
    .totalTax = 6.1,
    .totalProducts = 2,
    .averagePerDay = 13.33,
    .dailySales = {{.date = thirdOfMarch},
                   {.date = QDate(2026, 3, 2),
                    .orderCount = 1,
                    .totalRevenue = 40,
                    .totalSubtotal = 33.9,
                    .totalTax = 6.1},
                   {.date = firstOfMarch}},
    .productSales = {{"Masala Chai", 2, 40}},
};

class ReportPrintServiceTest : public PrintServiceTest {
protected:
    // The failure message, or nothing when the report printed.
    std::optional<QString> print(std::shared_ptr<PrinterSetupService> connection)
    {
        // A new service per call, sharing the fixture's printers and settings with the given
        // connection and the shared builder.
        ReportPrintService service(printers, std::move(connection), builder, settings);
        try {
            // Only `PrinterException` is caught here, so any other exception passes through to the
            // test, as the settings-store case expects.
            EXPECT_TRUE(awaitVoid(
                service.printSalesReport(firstOfMarch, thirdOfMarch, generatedAt, marchReport)));
        } catch (const PrinterException& failure) {
            lastFailureKind = failure.kind();
            return failure.message();
        }
        return std::nullopt;
    }

    // The kind of the last failure print() met.
    std::optional<FailureKind> lastFailureKind;

    // A real connection manager over fake installed printers, driven by the fixture's clock.
    std::shared_ptr<PrinterHelper> realConnection()
    {
        return std::make_shared<PrinterHelper>(std::make_shared<FakeInstalledPrinters>(), nullptr,
                                               clock);
    }

    std::shared_ptr<ReportReceiptBuilder> builder = std::make_shared<ReportReceiptBuilder>();
    // Falls on the end date of the report range, 12h37 after midnight UTC.
    const Instant generatedAt = Instant(std::chrono::sys_days(2026y / 3 / 3) + 12h + 37min);
};

} // namespace

TEST_F(ReportPrintServiceTest, PrintsTheReportWithTheShopsTextsOnTheConnectionItFinds)
{
    // How the printer's connection stands when the report is asked for.
    enum class Before { unconnected, connected, hungUp };
    struct Case {
        const char* name;
        Before before;
        // 2 for a hung-up printer: the earlier connect plus the reconnect the print needs.
        int connectionsAccepted;
    };
    const Case cases[] = {
        {"not connected yet: connects", Before::unconnected, 1},
        {"connected: uses that connection as it is", Before::connected, 1},
        {"hung up since: connects again", Before::hungUp, 2},
    };
    // Every value is padded with spaces; the expected model below uses the trimmed values, so a
    // byte match proves the service trims them.
    database.appDatabase()->saveAppSettings({{"shop_name", " Tavrin Corner "},
                                             {"shop_address", " 12 Market Road "},
                                             {"shop_mobile", " 98765 "},
                                             {"thank_you_note", "Come again"}});
    // The expected job is built independently with the default ticket format, so the comparison
    // checks every byte the service sends.
    const QByteArray expected = ReportReceiptBuilder().build(
        ReportReceiptModel{
            .shopSettings = {.shopName = "Tavrin Corner",
                             .shopAddress = "12 Market Road",
                             .shopMobile = "98765",
                             .thankYouNote = "Come again"},
            .report = marchReport,
            .startDate = firstOfMarch,
            .endDate = thirdOfMarch,
            .generatedAt = generatedAt,
        },
        TicketFormat{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualPrinter printer;
        ASSERT_TRUE(printer.listen());
        const PrinterSetupDevice counter = networkPrinter(printer);
        printers->saveSelectedPrinter(counter);
        const std::shared_ptr<PrinterHelper> connection = realConnection();
        // The connected and hung-up cases open the connection before printing and wait until the
        // printer has seen it.
        if (c.before != Before::unconnected) {
            ASSERT_EQ(await(connection->connect(counter)), true);
            ASSERT_TRUE(waitUntil([&] { return printer.openConnections() == 1; }));
        }
        if (c.before == Before::hungUp) {
            printer.hangUp();
            // Waits until the manager itself notices the hang-up, so the service meets a
            // connection it knows is gone.
            ASSERT_TRUE(waitUntil([&] { return !connection->isConnectedTo(counter); }));
        }

        EXPECT_EQ(print(connection), std::nullopt);

        // Sending is asynchronous on the printer's side, so the job is awaited before it is
        // compared.
        ASSERT_TRUE(waitUntil([&] { return printer.jobs().size() == 1; }));
        EXPECT_EQ(printer.jobs().first(), expected);
        EXPECT_EQ(printer.acceptedConnections(), c.connectionsAccepted);
        EXPECT_TRUE(connection->isConnectedTo(counter));
    }
    // `mid(1, 6)` skips the first rendered line and takes the header that follows. Each line
    // begins with a three-character style prefix, and the trimmed settings show up in it.
    EXPECT_EQ(
        escpostext::render(expected).mid(1, 6),
        (QStringList{"CB|Tavrin Corner", "C |12 Market Road", "C |Phone: 98765", "CB|SALES REPORT",
                     "C |01/03/2026 - 03/03/2026", "C |Printed 03/03/2026 18:07"}));
}

TEST_F(ReportPrintServiceTest, WithoutASelectedPrinterNothingIsConnectedOrSent)
{
    // A strict mock: any call to the connection manager fails the test.
    EXPECT_EQ(print(std::make_shared<::testing::StrictMock<MockConnection>>()),
              QStringLiteral("No printer selected. Connect a printer in Printer Setup."));
    EXPECT_EQ(lastFailureKind, FailureKind::noPrinterSelected);
}

TEST_F(ReportPrintServiceTest, APrinterThatCannotBeConnectedStaysSelectedAndMarkedConnected)
{
    VirtualPrinter printer;
    ASSERT_TRUE(printer.listen());
    const PrinterSetupDevice counter = networkPrinter(printer);
    // The printer listens but refuses connections, so connecting fails while the selection stays
    // in place.
    printer.refuseConnections();
    printers->saveSelectedPrinter(counter);

    EXPECT_EQ(print(realConnection()),
              QStringLiteral("Printer is not connected. Connect it from Printer Setup."));
    EXPECT_EQ(lastFailureKind, FailureKind::printerNotConnected);

    EXPECT_EQ(printers->getSelectedPrinter(), counter);
    // The stored connected flag keeps its "1" even though the connect failed.
    EXPECT_EQ(connectedColumn(), std::vector<std::string>{"1"});
}

TEST_F(ReportPrintServiceTest, AFailedSendMarksThePrinterDisconnectedOnlyWhenItsConnectionIsGone)
{
    enum class Send { refused, raises };
    struct Case {
        const char* name;
        Send send;
        bool connectedAfterwards;
        QString message;
        std::string isConnected;
    };
    const Case cases[] = {
        {"refused, still connected", Send::refused, true, "Printer did not accept the report.",
         "1"},
        {"refused, connection lost", Send::refused, false, "Printer did not accept the report.",
         "0"},
        {"sending raises", Send::raises, true, "printing failed", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printers->saveSelectedPrinter(selected);
        auto connection = std::make_shared<::testing::StrictMock<MockConnection>>();
        // Connected before the send, so neither a connect nor a refresh may be asked for.
        EXPECT_CALL(*connection, isConnectedTo(selected))
            .WillOnce(Return(true))
            .WillRepeatedly(Return(c.connectedAfterwards));
        EXPECT_CALL(*connection, readiness(selected)).WillOnce([](auto) { return ready(); });
        // `c` is captured by reference; that is sound only because the mock is called inside
        // `print()`, within the same loop pass.
        EXPECT_CALL(*connection, sendBytes(selected, _)).WillOnce([&c](auto, auto) {
            return c.send == Send::raises ? raise() : answer(false);
        });

        EXPECT_EQ(print(connection), c.message);
        EXPECT_EQ(lastFailureKind, FailureKind::printerFailed);

        EXPECT_EQ(printers->getSelectedPrinter(), selected);
        EXPECT_EQ(connectedColumn(), std::vector<std::string>{c.isConnected});
    }
}

TEST_F(ReportPrintServiceTest, APrinterOutOfPaperGetsNothingAndStaysConnected)
{
    printers->saveSelectedPrinter(selected);
    auto connection = std::make_shared<::testing::StrictMock<MockConnection>>();
    EXPECT_CALL(*connection, isConnectedTo(selected)).WillRepeatedly(Return(true));
    // There is no `sendBytes` expectation, so on this strict mock any attempt to send the report
    // fails the test.
    EXPECT_CALL(*connection, readiness(selected))
        .WillOnce(
            [](auto) -> QCoro::Task<PrinterReadiness> { co_return PrinterReadiness::paperOut; });

    EXPECT_EQ(print(connection), QStringLiteral("Printer is out of paper"));
    EXPECT_EQ(lastFailureKind, FailureKind::printerFailed);

    EXPECT_EQ(connectedColumn(), std::vector<std::string>{"1"});
}

TEST_F(ReportPrintServiceTest, ASettingsStoreFailurePassesUnchangedAndSendsNothing)
{
    printers->saveSelectedPrinter(selected);
    // With the settings table gone, reading the shop texts throws before anything is sent.
    database.db().exec("DROP TABLE app_settings");
    auto connection = std::make_shared<::testing::StrictMock<MockConnection>>();
    // `WillRepeatedly` with no count also allows zero calls, so the test holds whether or not the
    // connection is checked before the settings are read.
    EXPECT_CALL(*connection, isConnectedTo(selected)).WillRepeatedly(Return(true));

    // `print()` catches only `PrinterException`, so the database error must surface unchanged.
    EXPECT_THROW(print(connection), SQLite::Exception);

    EXPECT_EQ(connectedColumn(), std::vector<std::string>{"1"});
}
