/*
 * Computes a bill's subtotal, tax and total from its lines and tax settings, each rounded to two
 * places. E.g. subtotal 10 at 7.5% gives tax 0.75 and total 10.75; a rate of 150 counts as 100.
 */
#include "shared/billing/tax_calculation.h"

#include "shared/format/money.h"

#include <algorithm>

TaxCalculation TaxCalculation::from(const Cart& lines, const TaxSettings& tax)
{
    TaxCalculation bill;
    bill.taxEnabled = tax.enabled;
    bill.subtotal = money::round2(cart::totalAmount(lines));
    bill.taxPercentage = tax.enabled ? std::clamp(tax.percentage, 0.0, 100.0) : 0.0;
    bill.taxAmount = tax.enabled ? money::round2(bill.subtotal * bill.taxPercentage / 100.0) : 0.0;
    bill.totalAmount = money::round2(bill.subtotal + bill.taxAmount);
    return bill;
}
