#include "shared/billing/tax_calculation.h"

#include "shared/format/money.h"

#include <algorithm>

TaxCalculation TaxCalculation::from(bool taxEnabled, double subtotal, double taxPercentage)
{
    TaxCalculation bill;
    bill.taxEnabled = taxEnabled;
    bill.subtotal = money::round2(subtotal);
    bill.taxPercentage = taxEnabled ? std::clamp(taxPercentage, 0.0, 100.0) : 0.0;
    bill.taxAmount = taxEnabled ? money::round2(bill.subtotal * bill.taxPercentage / 100.0) : 0.0;
    bill.totalAmount = money::round2(bill.subtotal + bill.taxAmount);
    return bill;
}
