/*
 * Runs the CUPS transport against a private CUPS server. The transport must list and open queues,
 * pass all 256 byte values through unchanged, and cancel a job the printer never takes once the
 * time limit passes. A receipt and a test ticket must reach the queue byte for byte through the
 * full print services. Each test starts its own `VirtualPrinter` at the queue's device port, and a
 * lock file keyed by that port keeps test processes from using the queue at the same time. Without
 * the environment the tests are skipped.
 */
#include "printing/transports/cups_printer_transport.h"

#include "printing/printing_test_support.h"
#include "printing/setup/printer_helper.h"
#include "printing/storage/printer_persistence_service.h"
#include "printing/tickets/receipt_builder.h"
#include "printing/tickets/receipt_print_service.h"
#include "printing/transports/local_address_source.h"
#include "support/fake_clock.h"
#include "support/scoped_time_zone.h"
#include "support/temp_database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>

#include <cups/cups.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace printingtest;

namespace {

// These tests need the private CUPS server that scripts/test starts: CUPS_SERVER names its
// socket, TILLORA_CUPS_QUEUE a raw queue whose device is socket://127.0.0.1 at the port
// TILLORA_CUPS_PRINTER_PORT, where each test starts its own virtual printer.
class CupsPrinterTransportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || queue.isEmpty() || port == 0) {
            GTEST_SKIP() << "No private CUPS server; scripts/test starts one and sets "
                            "CUPS_SERVER, TILLORA_CUPS_QUEUE and TILLORA_CUPS_PRINTER_PORT";
        }
        // The queue and its printer port are shared by every test process; one at a time.
        ASSERT_TRUE(lock.tryLock(120'000)) << "another test holds " << lockPath().toStdString();
    }

    // Counts the queue's jobs that have not ended.
    int unfinishedJobs() const
    {
        cups_job_t* jobs = nullptr;
        // The 0 asks for every user's jobs, not only this process's; the list is freed at once,
        // since only its count is needed.
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0,
                                       CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(count, jobs);
        return count;
    }

    static QString lockPath()
    {
        return QDir::temp().filePath(QStringLiteral("tillora-cups-%1.lock")
                                         .arg(qEnvironmentVariable("TILLORA_CUPS_PRINTER_PORT")));
    }

    // `port` reads as 0 when the variable is unset or not a number, which `SetUp` treats as no
    // server.
    const QString queue = qEnvironmentVariable("TILLORA_CUPS_QUEUE");
    const quint16 port =
        static_cast<quint16>(qEnvironmentVariableIntValue("TILLORA_CUPS_PRINTER_PORT"));
    QLockFile lock{lockPath()};
    CupsPrinterTransport transport;
};

// All 256 values in order, so any byte the queue dropped, escaped or translated would show in the
// comparison.
QByteArray everyByteValue()
{
    QByteArray bytes;
    for (int value = 0; value < 256; ++value) {
        bytes.append(static_cast<char>(value));
    }
    return bytes;
}

} // namespace

TEST_F(CupsPrinterTransportTest, ListsAndOpensInstalledQueues)
{
    const auto names = await(transport.installedPrinters(5s));
    ASSERT_TRUE(names.has_value());
    EXPECT_TRUE(names->contains(queue)) << names->join(", ").toStdString();
    EXPECT_EQ(await(transport.open(queue, 5s)), true);
    EXPECT_EQ(await(transport.open(QStringLiteral("tillora-no-such-queue"), 5s)), false);
    // After the failed open, the transport is left with no queue to write to.
    EXPECT_EQ(await(transport.write("lost", 5s)), false) << "no queue is open after a failed open";
}

TEST_F(CupsPrinterTransportTest, PrintsTheBytesUnchanged)
{
    VirtualPrinter printer;
    ASSERT_TRUE(printer.listen(QHostAddress::LocalHost, port))
        << printer.errorString().toStdString();
    ASSERT_EQ(await(transport.open(queue, 5s)), true);
    // The trailing UTF-8 text adds multi-byte sequences to the raw byte run.
    const QByteArray ticket = everyByteValue() + "Rs.120.00 \xe2\x82\xb9\n";

    EXPECT_EQ(await(transport.write(ticket, 6s)), true);

    EXPECT_EQ(printer.received().toHex(' '), ticket.toHex(' '));
}

TEST_F(CupsPrinterTransportTest, AJobThePrinterNeverTakesIsCancelledAtTheLimit)
{
    ASSERT_EQ(await(transport.open(queue, 5s)), true);
    QElapsedTimer timer;
    timer.start();

    // Nobody listens at the printer's port: the queue keeps the job processing and retries.
    EXPECT_THROW(await(transport.write("first ticket\n", 1500ms)), std::runtime_error);

    // At least 95% of the 1500 ms limit (1425 ms) must pass before the throw, and under 3 s
    // overall.
    EXPECT_GE(elapsed(timer), 1500ms * 0.95);
    EXPECT_LT(elapsed(timer), 3s);
    // No active job may remain, which shows the timed-out job was cancelled rather than left
    // queued.
    EXPECT_EQ(unfinishedJobs(), 0);

    // The cancelled ticket never prints late.
    VirtualPrinter printer;
    ASSERT_TRUE(printer.listen(QHostAddress::LocalHost, port));
    // Only the second ticket may arrive; if the first were still queued it would print once the
    // port opened.
    EXPECT_EQ(await(transport.write("second ticket\n", 6s)), true);
    EXPECT_EQ(printer.received(), "second ticket\n");
}

TEST_F(CupsPrinterTransportTest, ReceiptAndTestTicketPrintOnTheQueueByteForByte)
{
    ScopedTimeZone zone("Asia/Kolkata");
    VirtualPrinter printer;
    ASSERT_TRUE(printer.listen(QHostAddress::LocalHost, port));
    TempDatabase database;
    auto clock = std::make_shared<FakeClock>(
        Instant(std::chrono::sys_days(2026y / 3 / 7) + 8h + 35min + 9s));
    auto helper =
        std::make_shared<PrinterHelper>(std::make_shared<CupsPrinterTransport>(), nullptr, clock);
    auto printers = std::make_shared<PrinterPersistenceService>(database.appDatabase(), clock);
    // The queue name stands as the device name, and the expected test ticket names the kind "USB".
    const PrinterSetupDevice installed{.name = queue, .type = PrinterKind::usb};
    printers->saveSelectedPrinter(installed);

    ASSERT_EQ(await(helper->sendTestPrint(installed, TicketFormat{})), true);
    ReceiptPrintService receipts(
        printers, helper, std::make_shared<ReceiptBuilder>(),
        std::make_shared<AppSettings>(database.appDatabase(),
                                      std::make_shared<MemoryPreferencesStore>()));
    ASSERT_TRUE(awaitVoid(receipts.printReceipt(
        7, clock->now(), {{"Tea", 1, 10}},
        TaxCalculation{.subtotal = 10, .taxPercentage = 18, .totalAmount = 10})));

    ASSERT_TRUE(waitUntil([&] { return printer.jobs().size() == 2; }));
    EXPECT_EQ(printer.jobs().at(0).toHex(' '),
              expectedTestTicket(queue.toUtf8(), "USB", "2026-03-07 14:05:09").toHex(' '));
    // The expected shop texts are those the settings give on a fresh database, since this test
    // saves none.
    const QByteArray receipt = ReceiptBuilder().build(
        ReceiptModel{
            .shop = {.shopName = "Tillora", .thankYouNote = "Thank you. Visit again"},
            .orderNumber = 7,
            .createdAt = clock->now(),
            .items = {{"Tea", 1, 10}},
            .bill = {.subtotal = 10, .taxPercentage = 18, .totalAmount = 10},
        },
        TicketFormat{});
    EXPECT_EQ(printer.jobs().at(1).toHex(' '), receipt.toHex(' '));
}
