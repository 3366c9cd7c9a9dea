/*
 * Named Material Icons code points for the printer setup screen, plus two lookups from a printer
 * or a bare interface kind to its glyph.
 */
#pragma once

#include "printing/setup/printer_setup_device.h"

// Material Icons glyphs of the printer setup screen.
namespace PrinterGlyphs {

inline constexpr char32_t printerIcon = 0xE8AD;
inline constexpr char32_t printerOff = 0xE9CF;
inline constexpr char32_t search = 0xE8B6;
inline constexpr char32_t add = 0xE145;
inline constexpr char32_t wifi = 0xE63E;
inline constexpr char32_t usb = 0xE1E0;
inline constexpr char32_t bluetooth = 0xE1A7;
inline constexpr char32_t bluetoothConnected = 0xE1A8;
inline constexpr char32_t receipt = 0xE8B0;
inline constexpr char32_t link = 0xE157;
inline constexpr char32_t linkOff = 0xE16F;
inline constexpr char32_t deleteOutline = 0xE92E;
inline constexpr char32_t checkCircle = 0xE86C;
inline constexpr char32_t radioChecked = 0xE837;
inline constexpr char32_t expandMore = 0xE5CF;
inline constexpr char32_t expandLess = 0xE5CE;

// The interface's glyph: Wi-Fi for network, USB, Bluetooth (connected-style for BLE).
inline char32_t forInterface(const PrinterSetupDevice& printer)
{
    // Each case returns, so no default branch is needed; Q_UNREACHABLE ends the function for a
    // value outside the listed cases.
    switch (printer.type) {
    case PrinterKind::network:
        return wifi;
    case PrinterKind::usb:
        return usb;
    case PrinterKind::bluetooth:
        return printer.isBle ? bluetoothConnected : bluetooth;
    }
    Q_UNREACHABLE();
}

inline char32_t forKind(PrinterKind kind)
{
    // Builds a device with only name and type given and reuses forInterface, so the kind alone
    // picks the glyph.
    return forInterface(PrinterSetupDevice{.name = {}, .type = kind});
}

} // namespace PrinterGlyphs
