#pragma once

#include <QList>
#include <QString>

#include <memory>

// One line of the cart. Lines have no value equality: the cart holds them by pointer, and a line
// whose quantity changes is replaced by a new one.
struct CartItemModel {
    QString productId;
    QString productNameSnapshot;
    double unitPrice = 0;
    int iconCodePoint = 0;
    qint64 qty = 1;

    // The quantity every rule uses: qty, or 1 when it is below 1.
    qint64 effectiveQty() const { return qty > 0 ? qty : 1; }
    // Not rounded.
    double lineTotal() const { return unitPrice * static_cast<double>(effectiveQty()); }

    CartItemModel withQty(qint64 newQty) const
    {
        CartItemModel copy = *this;
        copy.qty = newQty;
        return copy;
    }
};

using CartItemPtr = std::shared_ptr<const CartItemModel>;
using Cart = QList<CartItemPtr>;

namespace cart {

// Lines below quantity 1 become copies with quantity 1; other lines stay the same objects.
Cart normalised(const Cart& lines);
// The sum of the line totals in cart order, not rounded.
double totalAmount(const Cart& lines);
// The sum of the effective quantities.
qint64 totalItems(const Cart& lines);

} // namespace cart
