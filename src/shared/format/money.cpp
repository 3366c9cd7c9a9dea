/*
 * Money rounding and text: every text form is two fixed decimals, with a rupee sign or "Rs." in
 * front.
 */
#include "shared/format/money.h"

#include <cmath>

namespace money {

double round2(double amount) { return std::round(amount * 100.0) / 100.0; }

QString twoDecimals(double amount) { return QString::number(amount, 'f', 2); }

QString screenText(double amount) { return QStringLiteral("₹") + twoDecimals(amount); }

QString ticketText(double amount) { return QStringLiteral("Rs.") + twoDecimals(amount); }

} // namespace money
