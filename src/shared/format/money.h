#pragma once

#include <QString>

// Money is a double in rupees. These are the program's only rounding and text rules for it.
namespace money {

// Rounds to two places: times 100, halves away from zero, divided by 100, in double precision.
double round2(double amount);

// "₹12.50" on screen.
QString screenText(double amount);

// "Rs.12.50" on tickets.
QString ticketText(double amount);

// "12.50": two decimals, no sign.
QString twoDecimals(double amount);

} // namespace money
