#pragma once

#include "shared/billing/tax_calculation.h"
#include "shared/models/cart_item_model.h"

// The figures a sale may be stored with: finite, within what a till can mean, and adding up.
namespace saleamounts {

// Above this a line, subtotal, tax or total is a typing slip, and beyond it sums of doubles stop
// being exact to the cent.
inline constexpr double largestAmount = 1e12;

// Throws BusinessRuleError with a message for the shop owner when a line's total or the bill's
// subtotal, tax or total is not finite or above largestAmount, or when the bill's subtotal, total
// or item count does not match the lines.
void requireRecordable(const Cart& items, const TaxCalculation& bill, qint64 totalItems);

} // namespace saleamounts
