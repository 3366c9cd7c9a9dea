#pragma once

#include <QString>

// What kind of failure the user is told about. Screens choose how to show a failure by its kind,
// never by searching its text.
enum class FailureKind {
    // Shown as it is, in a notice.
    general,
    // Printing needs a printer and none is selected.
    noPrinterSelected,
    // The selected printer could not be connected to print.
    printerNotConnected,
    // The printer was tried and did not print (unreachable, refused the ticket, out of paper...).
    printerFailed,
};

// Failures the user mends in Printer Setup, so the screens offer to go there.
inline bool needsPrinterSetup(FailureKind kind)
{
    return kind == FailureKind::noPrinterSelected || kind == FailureKind::printerNotConnected;
}

// A failure as the user is told it: its kind and the text shown.
struct Failure {
    FailureKind kind = FailureKind::general;
    QString message;

    bool operator==(const Failure&) const = default;
};
