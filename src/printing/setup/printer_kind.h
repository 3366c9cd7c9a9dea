#pragma once

#include <QString>

// The interface a printer is reached through.
enum class PrinterKind { bluetooth, usb, network };

// "bluetooth", "usb" or "network": the stored form, also used in diagnostic lines.
QString printerKindText(PrinterKind kind);
