/*
 * Checks PrinterSetupDevice's derived texts and how it reads stored rows, using tables of cases.
 * Small factories build network, usb and bluetooth devices, which are compared on id, storage
 * address and detail label. fromStorage is fed raw stored columns, and its result is compared with
 * the normalised device expected.
 */
#include "printing/setup/printer_setup_device.h"

#include <gtest/gtest.h>

namespace {

// Whitespace only; once fromStorage trims it, it counts as absent.
const QString blank = QStringLiteral("  ");

// The port defaults to 9100, the same value fromStorage puts in place of a stored port of 0 or
// less.
PrinterSetupDevice network(std::optional<QString> address, int port = 9100)
{
    return {.name = QStringLiteral("Front desk"),
            .type = PrinterKind::network,
            .address = std::move(address),
            .port = port};
}

// Either id may be absent, and the cases below show how each missing part changes the derived
// texts.
PrinterSetupDevice usb(std::optional<QString> vendorId, std::optional<QString> productId)
{
    return {.name = QStringLiteral("Counter Printer"),
            .type = PrinterKind::usb,
            .vendorId = std::move(vendorId),
            .productId = std::move(productId)};
}

PrinterSetupDevice bluetooth(std::optional<QString> address, bool isBle)
{
    return {.name = QStringLiteral("Pocket"),
            .type = PrinterKind::bluetooth,
            .address = std::move(address),
            .isBle = isBle};
}

} // namespace

TEST(PrinterSetupDeviceTest, DerivesIdStorageKeyAndDetailLabel)
{
    struct Case {
        PrinterSetupDevice printer;
        QString id;
        QString storageAddress;
        QString detailLabel;
    };
    // The id keeps the address as given, with its spaces, while the storage address trims it. When
    // no address or ids are given, the name fills in, as in network:Front desk:9101, and the
    // storage address then equals the id. Bluetooth ids end in classic or ble according to the
    // flag.
    const Case cases[] = {
        {network(QStringLiteral("192.168.1.50")), "network:192.168.1.50:9100", "192.168.1.50",
         "192.168.1.50"},
        {network(std::nullopt, 9101), "network:Front desk:9101", "network:Front desk:9101",
         "Port 9101"},
        {network(QStringLiteral(" 10.0.0.7 ")), "network: 10.0.0.7 :9100", "10.0.0.7",
         " 10.0.0.7 "},
        {usb(QStringLiteral("1234"), QStringLiteral("5678")), "usb:1234:5678", "usb:1234:5678",
         "Vendor 1234 | Product 5678"},
        {usb(std::nullopt, QStringLiteral("5678")), "usb:5678", "usb:5678", "Product 5678"},
        {usb(std::nullopt, std::nullopt), "usb:Counter Printer", "usb:Counter Printer",
         "Installed printer"},
        {bluetooth(QStringLiteral("AA:BB"), false), "bluetooth:AA:BB:classic", "AA:BB", "AA:BB"},
        {bluetooth(std::nullopt, true), "bluetooth:Pocket:ble", "bluetooth:Pocket:ble",
         "Ready to connect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        EXPECT_EQ(c.printer.id(), c.id);
        EXPECT_EQ(c.printer.storageAddress(), c.storageAddress);
        EXPECT_EQ(c.printer.detailLabel(), c.detailLabel);
    }
}

TEST(PrinterSetupDeviceTest, FromStorageNormalisesStoredValues)
{
    struct Case {
        const char* name;
        PrinterSetupDevice stored;
        PrinterSetupDevice expected;
    };
    // Fixes the name to P and converts the type text, keeping fromStorage's argument order.
    const auto fromStorage = [](bool isBle, int port, std::optional<QString> productId,
                                std::optional<QString> address, const char* type,
                                std::optional<QString> vendorId) {
        return PrinterSetupDevice::fromStorage(isBle, QStringLiteral("P"), port, productId, address,
                                               QString::fromUtf8(type), vendorId);
    };
    // Expected devices leave unset fields at their defaults, so the stored port of 9100 must match
    // the default port for those cases to be equal.
    const Case cases[] = {
        {"type text is trimmed and lower-cased",
         fromStorage(false, 9100, std::nullopt, QStringLiteral("10.0.0.2"), " Network ",
                     std::nullopt),
         {.name = "P", .type = PrinterKind::network, .address = "10.0.0.2"}},
        {"unknown type reads as usb, which has no address",
         fromStorage(false, 9100, std::nullopt, QStringLiteral("10.0.0.2"), "serial", std::nullopt),
         {.name = "P", .type = PrinterKind::usb}},
        {"blank ids are absent, others trimmed",
         fromStorage(false, 9100, blank, std::nullopt, "usb", QStringLiteral(" 04b8 ")),
         {.name = "P", .type = PrinterKind::usb, .vendorId = "04b8"}},
        {"port 0 or less is the default port",
         fromStorage(false, -3, std::nullopt, QStringLiteral(" 10.0.0.2 "), "network",
                     std::nullopt),
         {.name = "P", .type = PrinterKind::network, .address = "10.0.0.2", .port = 9100}},
        {"bluetooth keeps its flag and address",
         fromStorage(true, 0, std::nullopt, blank, "BLUETOOTH", std::nullopt),
         {.name = "P", .type = PrinterKind::bluetooth, .isBle = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Printing the stored id on failure shows which device came out different.
        EXPECT_EQ(c.stored, c.expected) << c.stored.id().toStdString();
    }
}
