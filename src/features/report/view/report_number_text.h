#pragma once

#include <QString>

// Amounts as the reports screen shows them: rounded halves away from zero, no digit grouping.
namespace reporttext {

// "₹ 1250"
QString wholeRupees(double amount);
// "₹ 62.50"
QString rupeesWithPaise(double amount);
// "1250": a top seller's amount.
QString wholeAmount(double amount);

} // namespace reporttext
