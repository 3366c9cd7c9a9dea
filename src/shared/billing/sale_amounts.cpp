/*
 * Rejects a sale before it is stored when any unit price, line total or bill figure is not finite
 * or lies outside 0 to largestAmount, and then when the bill does not add up to its lines. Limits
 * are checked before sums, so an oversized amount always gets the limits message.
 */
#include "shared/billing/sale_amounts.h"

#include "shared/result/business_rule_error.h"

#include <cmath>
#include <initializer_list>

namespace saleamounts {

namespace {

bool recordable(double amount)
{
    return std::isfinite(amount) && amount >= 0 && amount <= largestAmount;
}

// Amounts are rounded to cents: anything closer than half a cent is the same amount.
bool sameAmount(double first, double second) { return std::abs(first - second) < 0.005; }

// E.g. 10.006 times 100 is about 1000.6, which rounds to 1001 and gives 10.01.
double roundedToCents(double amount) { return std::round(amount * 100.0) / 100.0; }

} // namespace

void requireRecordable(const Cart& items, const TaxCalculation& bill, qint64 totalItems)
{
    bool withinLimits = true;
    for (const CartItemPtr& item : items) {
        withinLimits &= recordable(item->unitPrice) && recordable(item->lineTotal());
    }
    for (const double figure : {bill.subtotal, bill.taxAmount, bill.totalAmount}) {
        withinLimits &= recordable(figure);
    }
    if (!withinLimits) {
        throw BusinessRuleError(QStringLiteral(
            "This sale's amounts are too large to record. Check the prices and quantities."));
    }
    // The subtotal must match the lines' total rounded to cents within half a cent, the total must
    // equal subtotal plus tax within half a cent, and the item count must match exactly.
    if (!sameAmount(bill.subtotal, roundedToCents(cart::totalAmount(items))) ||
        !sameAmount(bill.totalAmount, bill.subtotal + bill.taxAmount) ||
        totalItems != cart::totalItems(items)) {
        throw BusinessRuleError(
            QStringLiteral("The bill's totals do not match its items. Start the sale again."));
    }
}

} // namespace saleamounts
