/*
 * Turns report amounts into display text: whole amounts go through std::round and print with no
 * decimals, so -2.5 becomes "-3", and amounts with paise go through the shared money rounding and
 * two-decimal helpers.
 */
#include "features/report/view/report_number_text.h"

#include "shared/format/money.h"

#include <cmath>

namespace reporttext {

QString wholeAmount(double amount) { return QString::number(std::round(amount), 'f', 0); }

QString wholeRupees(double amount) { return QStringLiteral("₹ ") + wholeAmount(amount); }

QString rupeesWithPaise(double amount)
{
    return QStringLiteral("₹ ") + money::twoDecimals(money::round2(amount));
}

} // namespace reporttext
