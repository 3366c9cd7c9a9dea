#include "shared/billing/tax_calculation.h"
#include "shared/models/cart_item_model.h"

#include <gtest/gtest.h>

TEST(TaxCalculationTest, RoundsSubtotalThenTaxThenTotal)
{
    struct Case {
        bool enabled;
        double subtotal;
        double percentage;
        TaxCalculation expected;
    };
    const std::vector<Case> cases{
        {false, 99.999, 18, {100.0, false, 0, 0, 100.0}},
        {true, 100, 18, {100, true, 18, 18.0, 118.0}},
        {true, 100, 150, {100, true, 100, 100.0, 200.0}},
        {true, 100, -5, {100, true, 0, 0, 100.0}},
        {true, 10.0, 12.5, {10, true, 12.5, 1.25, 11.25}},
        // 0.333 * 3 is just below 1 and rounds up; the tax is on the rounded subtotal.
        {true, 0.333 + 0.333 + 0.333, 5, {1.0, true, 5, 0.05, 1.05}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TaxCalculation::from(c.enabled, c.subtotal, c.percentage), c.expected)
            << c.enabled << " " << c.subtotal << " " << c.percentage;
    }
}

TEST(CartTest, QuantitiesBelowOneCountAsOne)
{
    const auto line = [](double price, qint64 qty) {
        return std::make_shared<const CartItemModel>(CartItemModel{"p", "Tea", price, 0, qty});
    };
    const CartItemPtr kept = line(2.5, 2);
    const Cart lines{line(10, 0), kept, line(1, -4)};

    const Cart normal = cart::normalised(lines);
    EXPECT_EQ(normal[1], kept);
    EXPECT_EQ(normal[0]->qty, 1);
    EXPECT_EQ(normal[2]->qty, 1);
    EXPECT_DOUBLE_EQ(cart::totalAmount(lines), 16.0);
    EXPECT_EQ(cart::totalItems(lines), 4);
    EXPECT_EQ(cart::totalAmount({}), 0.0);
    EXPECT_EQ(cart::totalItems({}), 0);
}
