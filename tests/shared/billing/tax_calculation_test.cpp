/*
 * Checks TaxCalculation::from and the cart helpers against tables of cases: each case's price and
 * quantity lines become a cart, and the computed result is compared whole with the expected one.
 * The cases cover rounding of the subtotal, tax and total, clamping of the tax percentage,
 * disabled tax, empty carts and lines below quantity 1.
 */
#include "shared/billing/tax_calculation.h"
#include "shared/models/cart_item_model.h"

#include <gtest/gtest.h>

namespace {

// The quantity defaults to 1, so {{99.999}} is a single item at that price.
struct Line {
    double price;
    qint64 qty = 1;
};

// Every line shares the id "p" and the name "Tea"; only price and quantity differ between lines.
Cart cartOf(const std::vector<Line>& lines)
{
    Cart items;
    for (const Line& line : lines) {
        items.append(std::make_shared<const CartItemModel>(
            CartItemModel{"p", "Tea", line.price, 0, line.qty}));
    }
    return items;
}

} // namespace

TEST(TaxCalculationTest, RoundsSubtotalThenTaxThenTotal)
{
    struct Case {
        std::vector<Line> lines;
        TaxSettings tax;
        TaxCalculation expected;
    };
    const std::vector<Case> cases{
        {{{99.999}}, {false, 18}, {100.0, false, 0, 0, 100.0}},
        {{{100}}, {true, 18}, {100, true, 18, 18.0, 118.0}},
        {{{100}}, {true, 150}, {100, true, 100, 100.0, 200.0}},
        {{{100}}, {true, -5}, {100, true, 0, 0, 100.0}},
        {{{10.0}}, {true, 12.5}, {10, true, 12.5, 1.25, 11.25}},
        // 0.333 * 3 is just below 1 and rounds up; the tax is on the rounded subtotal.
        {{{0.333}, {0.333}, {0.333}}, {true, 5}, {1.0, true, 5, 0.05, 1.05}},
        // Halves of a cent round away from zero as the double steps give them: 0.015 * 100 is
        // exactly 1.5, 1.005 * 100 just below 100.5.
        {{{0.015}}, {false, 0}, {0.02, false, 0, 0, 0.02}},
        {{{1.005}}, {false, 0}, {1.0, false, 0, 0, 1.0}},
        {{{10.1}}, {true, 5}, {10.1, true, 5, 0.51, 10.61}},
        {{{10.05}}, {true, 10}, {10.05, true, 10, 1.0, 11.05}},
        // A line below quantity 1 is charged once.
        {{{10, 0}, {2.5, 2}}, {true, 10}, {15, true, 10, 1.5, 16.5}},
        {{}, {true, 18}, {0, true, 18, 0, 0}},
        {{}, {false, 18}, {0, false, 0, 0, 0}},
    };
    // The cases have no names, so a failure prints the line count and the tax settings to tell
    // them apart.
    for (const Case& c : cases) {
        EXPECT_EQ(TaxCalculation::from(cartOf(c.lines), c.tax), c.expected)
            << c.lines.size() << " lines, tax " << c.tax.enabled << " " << c.tax.percentage;
    }
}

TEST(CartTest, QuantitiesBelowOneCountAsOne)
{
    const auto line = [](double price, qint64 qty) {
        return std::make_shared<const CartItemModel>(CartItemModel{"p", "Tea", price, 0, qty});
    };
    const CartItemPtr kept = line(2.5, 2);
    const Cart lines{line(10, 0), kept, line(1, -4)};

    // Lines already at quantity 1 or more keep their own pointer; the others are replaced by
    // copies with quantity 1.
    const Cart normal = cart::normalised(lines);
    EXPECT_EQ(normal[1], kept);
    EXPECT_EQ(normal[0]->qty, 1);
    EXPECT_EQ(normal[2]->qty, 1);
    // Worked: 10 + 2.5 × 2 + 1 gives 16, and 1 + 2 + 1 gives 4 items.
    EXPECT_DOUBLE_EQ(cart::totalAmount(lines), 16.0);
    EXPECT_EQ(cart::totalItems(lines), 4);
    EXPECT_EQ(cart::totalAmount({}), 0.0);
    EXPECT_EQ(cart::totalItems({}), 0);
}
