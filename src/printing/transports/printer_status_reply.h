#pragma once

#include "printing/setup/printer_readiness.h"

#include <QByteArray>

// The real-time status requests a receipt printer answers even while it cannot print, and how
// its answers read. Two requests go out together: the offline cause (DLE EOT 2, whose bit 2 is
// the cover) and then the roll paper sensor (DLE EOT 4, whose bits 5 and 6 are the paper end).
// Each answer is one byte with bits 1 and 4 set and bits 0 and 7 clear; a byte that breaks this
// is not a status answer and is not believed.
namespace printerstatus {

// Both requests, in the order their answers come back.
QByteArray request();
inline constexpr qsizetype answerLength = 2;

// What the answers received so far tell; missing or malformed answers tell nothing, so a printer
// that does not answer counts as ready.
PrinterReadiness readinessFrom(const QByteArray& answers);

} // namespace printerstatus
