/*
 * Puts the printer in the paper-out condition and sends two real-time status requests before a
 * ticket. It expects exactly two answer bytes and a job equal to the ticket. The ticket holds a
 * raster image whose data bytes look like a status request and a cut, so it also checks that an
 * image's bytes are neither answered nor treated as the job's end.
 */
#include "virtual_printer/virtual_printer.h"

#include "support/wait.h"

#include <gtest/gtest.h>

#include <QTcpSocket>

TEST(VirtualPrinterTest, AnswersStatusRequestsOutsideTheJobAndReadsImagesWhole)
{
    VirtualPrinter printer;
    ASSERT_TRUE(printer.listen());
    printer.setCondition(VirtualPrinter::Condition::paperOut);
    // An image whose dots happen to spell a status request and a cut.
    const QByteArray image =
        QByteArray("\x1Dv0\x00\x06\x00\x01\x00", 8) + QByteArray("\x10\x04\x04\x1DV\x00", 6);
    const QByteArray ticket = QByteArray("Tea\n") + image + QByteArray("\x1DV\x00", 3);
    QTcpSocket sender;
    sender.connectToHost(printer.address(), printer.port());
    ASSERT_TRUE(sender.waitForConnected(2000));

    // The second request's final byte, its n of 4, arrives only at the start of the next write.
    sender.write(QByteArray("\x10\x04\x02\x10\x04", 5));
    sender.write(QByteArray("\x04", 1) + ticket);

    ASSERT_TRUE(
        waitUntil([&] { return sender.bytesAvailable() >= 2 && printer.jobs().size() == 1; }));
    EXPECT_EQ(sender.readAll().toHex(' '), "32 7e");
    EXPECT_EQ(printer.statusRequests(), (QList<int>{2, 4}));
    EXPECT_EQ(printer.jobs().first().toHex(' '), ticket.toHex(' '));
    EXPECT_EQ(printer.received().toHex(' '), ticket.toHex(' '));
}
