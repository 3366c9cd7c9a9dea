/*
 * Checks manualNetworkPrinter, which turns a typed address and port into either a message (the
 * QString side of its result) or a PrinterSetupDevice for a network printer.
 */
#include "features/printer_setup/bloc/manual_network_printer.h"

#include "printing/printing_test_support.h" // prints printers in failure messages

#include <gtest/gtest.h>

TEST(ManualNetworkPrinterTest, RefusesWhatTheConnectionWouldRefuse)
{
    struct Case {
        const char* address;
        const char* port;
        const char* message;
    };
    // Blank or whitespace-only addresses count as missing. Host names, three-part addresses, parts
    // above 255 and negative parts are invalid. Ports 0, 65536, non-digits and empty text are
    // invalid too, and each message quotes the text as typed.
    const Case cases[] = {
        {"", "9100", "Network printer IP address is missing."},
        {"   ", "9100", "Network printer IP address is missing."},
        {"printer.local", "9100", "Invalid network printer IP address: printer.local"},
        {"192.168.1", "9100", "Invalid network printer IP address: 192.168.1"},
        {"192.168.1.256", "9100", "Invalid network printer IP address: 192.168.1.256"},
        {"1.2.3.-4", "9100", "Invalid network printer IP address: 1.2.3.-4"},
        {"127.0.0.1", "0", "Invalid network printer port: 0"},
        {"127.0.0.1", "65536", "Invalid network printer port: 65536"},
        {"127.0.0.1", "91x", "Invalid network printer port: 91x"},
        {"127.0.0.1", "", "Invalid network printer port: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " / " + c.port);
        const auto result =
            manualNetworkPrinter(QString::fromLatin1(c.address), QString::fromLatin1(c.port));
        // Asserted first, so std::get never runs on the wrong alternative.
        ASSERT_TRUE(std::holds_alternative<QString>(result));
        EXPECT_EQ(std::get<QString>(result), c.message);
    }
}

TEST(ManualNetworkPrinterTest, NamesTheAcceptedPrinterByAddressAndPort)
{
    const auto result =
        manualNetworkPrinter(QStringLiteral(" 127.000.0.1 "), QStringLiteral(" 9101 "));
    ASSERT_TRUE(std::holds_alternative<PrinterSetupDevice>(result));
    const PrinterSetupDevice expected{.name = "127.0.0.1:9101",
                                      .type = PrinterKind::network,
                                      .address = "127.0.0.1",
                                      .port = 9101};
    EXPECT_EQ(std::get<PrinterSetupDevice>(result), expected);
}
