/*
 * Turns each printer kind into its lowercase text; a value outside the three kinds reaches
 * Q_UNREACHABLE.
 */
#include "printing/setup/printer_kind.h"

QString printerKindText(PrinterKind kind)
{
    switch (kind) {
    case PrinterKind::bluetooth:
        return QStringLiteral("bluetooth");
    case PrinterKind::usb:
        return QStringLiteral("usb");
    case PrinterKind::network:
        return QStringLiteral("network");
    }
    Q_UNREACHABLE();
}
