/*
 * Whole-cart helpers over shared line pointers; none changes a line, and the totals use
 * effectiveQty, so lines below 1 count as 1.
 */
#include "shared/models/cart_item_model.h"

namespace cart {

Cart normalised(const Cart& lines)
{
    Cart result;
    result.reserve(lines.size());
    for (const CartItemPtr& line : lines) {
        // Valid lines keep their pointer, so identity comparisons still see them as the same.
        result.append(line->qty >= 1 ? line : std::make_shared<const CartItemModel>(line->withQty(1)));
    }
    return result;
}

double totalAmount(const Cart& lines)
{
    double total = 0.0;
    for (const CartItemPtr& line : lines) {
        total += line->lineTotal();
    }
    return total;
}

qint64 totalItems(const Cart& lines)
{
    qint64 total = 0;
    for (const CartItemPtr& line : lines) {
        total += line->effectiveQty();
    }
    return total;
}

} // namespace cart
