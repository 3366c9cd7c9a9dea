/*
 * Tests SalesHelper recording and editing sales against a catalogue database. Each test builds
 * carts of shared CartItemModel lines, and the helpers advance the fixture's clock by one second
 * before every sale or edit. Results are read back from the tables as text rows. The checks cover
 * order numbering, ids rebuilt from creation time, snapshot columns on lines, stock, the daily and
 * per-product summaries, the local business day, and refused or failed operations leaving the
 * tables unchanged.
 */
#include "catalogue_fixture.h"

#include "shared/helper/sales_helper.h"
#include "shared/result/business_rule_error.h"
#include "shared/time/time_text.h"
#include "support/scoped_time_zone.h"

#include <SQLiteCpp/Statement.h>

using namespace std::chrono;

namespace {

class SalesHelperTest : public CatalogueFixture {
protected:
    // Milk gets barcode "890" and Bread none, which later reads back as NULL. The later stock
    // checks show both start with stock 5.
    SalesHelperTest()
    {
        category(QStringLiteral("Dairy"));
        milk = product(QStringLiteral("Milk"), QStringLiteral("Dairy"), QStringLiteral("890"));
        bread = product(QStringLiteral("Bread"), QStringLiteral("Dairy"));
    }

    static CartItemPtr line(const ProductModel& product, qint64 qty, double price = 10)
    {
        return std::make_shared<const CartItemModel>(CartItemModel{product.id, product.name, price, 0, qty});
    }

    RecordedSaleModel sell(const Cart& items, bool tax = false)
    {
        // The one-second step gives each sale its own creation time. Tests rebuild the order id
        // from that time with timetext::microsecondId.
        clock->advance(seconds(1));
        // The tax rate is 18 percent when tax is on. The total and item count come from the cart
        // helpers.
        const TaxCalculation bill = TaxCalculation::from(tax, cart::totalAmount(items), 18);
        return sales.recordSale(items, bill, cart::totalItems(items));
    }

    void edit(const QString& orderId, const Cart& items)
    {
        clock->advance(seconds(1));
        // Edits are always recorded without tax, so the edited total equals the sum of the lines.
        sales.updateSale(items, orderId, TaxCalculation::from(false, cart::totalAmount(items), 0),
                         cart::totalItems(items));
    }


    std::vector<std::string> rows(const char* sql) { return rowsAsText(database.db(), sql); }

    // Summaries recomputed from orders and lines, in the summary tables' shape.
    void expectSummariesMatchOrders()
    {
        // The summary tables must equal aggregates recomputed from the orders and lines. Product
        // summary rows with qty_sold 0 are left out, so only products actually sold must match.
        EXPECT_EQ(rows("SELECT business_date, order_count, total_revenue, total_subtotal, total_tax, "
                       "total_items FROM daily_sales_summary ORDER BY business_date"),
                  rows("SELECT business_date, COUNT(*), SUM(total_amount), SUM(subtotal), "
                       "SUM(tax_amount), SUM(total_items) FROM sale_orders GROUP BY business_date "
                       "ORDER BY business_date"));
        EXPECT_EQ(rows("SELECT business_date, product_key, qty_sold, total_sales "
                       "FROM product_sales_daily_summary WHERE qty_sold > 0 "
                       "ORDER BY business_date, product_key"),
                  rows("SELECT business_date, product_id, SUM(qty), SUM(line_total) FROM sale_items "
                       "GROUP BY business_date, product_id ORDER BY business_date, product_id"));
    }

    // Base-class members are constructed before this one, so the database and clock already exist
    // when SalesHelper is built.
    SalesHelper sales{database.appDatabase(), clock};
    ProductModel milk;
    ProductModel bread;
};

} // namespace

TEST_F(SalesHelperTest, RecordsNumberedOrdersWithSnapshotsStockAndSummaries)
{
    // Worked through: the quantity-0 bread line is stored as 1, so the subtotal is 20 + 25 + 10 =
    // 55. Tax is 18% of 55 = 9.9, giving a total of 64.9, and the item count is 2 + 1 + 1 = 4.
    const RecordedSaleModel first = sell({line(milk, 2), line(bread, 0, 25), line(milk, 1)}, true);
    const RecordedSaleModel second = sell({line(bread, 1)});

    EXPECT_EQ(first.orderNumber, 1);
    EXPECT_EQ(second.orderNumber, 2);
    EXPECT_EQ(second.createdAt, clock->now());
    const QString orderId = timetext::microsecondId(first.createdAt);
    EXPECT_EQ(rows("SELECT id, order_number, subtotal, tax_enabled, tax_percentage, tax_amount, "
                   "total_amount, total_items, tax_details_known FROM sale_orders ORDER BY order_number")
                  .front(),
              orderId.toStdString() + "|1|55.0|1|18.0|9.9|64.9|4|1");
    // Two lines of the same product stay two lines but share one summary row.
    EXPECT_EQ(rows("SELECT id, product_name_snapshot, barcode_snapshot, category_name_snapshot, qty, "
                   "line_total FROM sale_items WHERE order_id = (SELECT id FROM sale_orders "
                   "WHERE order_number = 1) ORDER BY id"),
              (std::vector<std::string>{orderId.toStdString() + "_0|Milk|890|Dairy|2|20.0",
                                        orderId.toStdString() + "_1|Bread|NULL|Dairy|1|25.0",
                                        orderId.toStdString() + "_2|Milk|890|Dairy|1|10.0"}));
    // Stock goes Milk 5 - 3 = 2 and Bread 5 - 1 = 3, with the quantity-0 line counted as 1.
    EXPECT_EQ(rows("SELECT name, stock FROM products ORDER BY name"),
              (std::vector<std::string>{"Bread|3", "Milk|2"}));
    expectSummariesMatchOrders();
}

TEST_F(SalesHelperTest, StockNeverGoesBelowZeroAndAnEditGivesItBack)
{
    // Selling 7 against a stock of 5 leaves 0, not -2.
    const RecordedSaleModel sale = sell({line(milk, 7)});
    EXPECT_EQ(rows("SELECT stock FROM products WHERE name = 'Milk'"), std::vector<std::string>{"0"});

    edit(timetext::microsecondId(sale.createdAt), {line(milk, 1)});
    // The edit returns all 7 sold and takes the new 1: 0 + 7 - 1 = 6.
    EXPECT_EQ(rows("SELECT stock FROM products WHERE name = 'Milk'"), std::vector<std::string>{"6"});
}

TEST_F(SalesHelperTest, SaleAtTenPastMidnightCountsOnItsLocalDay)
{
    const ScopedTimeZone zone("Pacific/Kiritimati");
    // 00:10 on 8 March in Kiritimati (UTC+14) is 10:10 on 7 March UTC.
    clock->set(sys_days{2025y / March / 7} + 10h + 10min - 1s);
    sell({line(milk, 1)});
    EXPECT_EQ(rows("SELECT business_date, created_at FROM sale_orders"),
              std::vector<std::string>{"2025-03-08|2025-03-08T00:10:00.000"});
    EXPECT_EQ(rows("SELECT business_date FROM daily_sales_summary"), std::vector<std::string>{"2025-03-08"});
}

TEST_F(SalesHelperTest, EditStaysInTheOrdersDayAndKeepsItsIdentity)
{
    const RecordedSaleModel yesterday = sell({line(milk, 2), line(bread, 1)});
    clock->advance(hours(24));
    sell({line(bread, 3)});
    const QString orderId = timetext::microsecondId(yesterday.createdAt);
    const auto before = rows("SELECT order_number, business_date, created_at, created_at_epoch_ms "
                             "FROM sale_orders WHERE order_number = 1");

    // The new lines total 4 × 12.5 plus 12.5 for the quantity-0 line stored as 1, which is 62.5
    // over 5 items.
    edit(orderId, {line(bread, 4, 12.5), line(bread, 0, 12.5)});

    EXPECT_EQ(rows("SELECT order_number, business_date, created_at, created_at_epoch_ms FROM sale_orders "
                   "WHERE order_number = 1"),
              before);
    EXPECT_EQ(rows("SELECT total_amount, total_items, sync_version FROM sale_orders WHERE order_number = 1"),
              std::vector<std::string>{"62.5|5|1"});
    // Each day still counts one order, so the edit did not move yesterday's order into the day of
    // the edit.
    EXPECT_EQ(rows("SELECT order_count FROM daily_sales_summary ORDER BY business_date"),
              (std::vector<std::string>{"1", "1"}));
    expectSummariesMatchOrders();
}

TEST_F(SalesHelperTest, RefusedEditsChangeNothing)
{
    const RecordedSaleModel sale = sell({line(milk, 1), line(bread, 1)});
    const QString orderId = timetext::microsecondId(sale.createdAt);
    // Gathers every table a sale or edit touches, so one comparison proves nothing changed.
    const auto snapshot = [this] {
        std::vector<std::string> all;
        for (const char* sql : {"SELECT * FROM sale_orders", "SELECT * FROM sale_items",
                                "SELECT id, stock FROM products", "SELECT * FROM daily_sales_summary",
                                "SELECT * FROM product_sales_daily_summary"}) {
            const auto table = rows(sql);
            all.insert(all.end(), table.begin(), table.end());
        }
        return all;
    };
    const auto before = snapshot();
    ProductModel ghost;
    ghost.id = QStringLiteral("ghost");
    ghost.name = QStringLiteral("Ghost");

    // Covers an empty cart, an unknown order id, and a product that is not in the catalogue. Each
    // is refused with a business-rule message and must leave the snapshot unchanged.
    EXPECT_EQ(ruleMessage([&] { edit(orderId, {}); }), QStringLiteral("Cart is empty"));
    EXPECT_EQ(ruleMessage([&] { edit(QStringLiteral("missing"), {line(milk, 1)}); }),
              QStringLiteral("Order not found"));
    EXPECT_EQ(ruleMessage([&] { edit(orderId, {line(ghost, 1)}); }),
              QStringLiteral("One or more products are no longer available. Refresh the products and try again."));
    EXPECT_EQ(snapshot(), before);

    // Foreign keys are switched off so a product still referenced by sale_items can be deleted,
    // leaving the order holding a deleted product.
    database.db().exec("PRAGMA foreign_keys = OFF");
    database.db().exec("DELETE FROM products WHERE name = 'Bread'");
    database.db().exec("PRAGMA foreign_keys = ON");
    EXPECT_EQ(ruleMessage([&] { edit(orderId, {line(milk, 2)}); }),
              QStringLiteral("This order contains a deleted product and cannot be edited safely."));

    // In LIKE the underscore is a wildcard, so this matches ids ending in 1. Only the second
    // line's id, which ends in _1, does.
    database.db().exec("UPDATE sale_items SET product_id = NULL WHERE id LIKE '%_1'");
    EXPECT_EQ(ruleMessage([&] { edit(orderId, {line(milk, 2)}); }),
              QStringLiteral("This order contains a deleted or unidentified product and cannot be edited safely."));
}

TEST_F(SalesHelperTest, FailedSaleWritesNothing)
{
    ProductModel ghost;
    ghost.id = QStringLiteral("ghost");
    EXPECT_EQ(ruleMessage([&] { sell({}); }), QStringLiteral("Cart is empty"));
    // A line whose product row does not exist fails on the foreign key, after the order row and
    // the summary were written inside the transaction.
    EXPECT_THROW(sell({line(milk, 1), line(ghost, 1)}), SQLite::Exception);

    // No order row, no summary row and unchanged stock show the whole failed sale was rolled back.
    EXPECT_TRUE(rows("SELECT id FROM sale_orders").empty());
    EXPECT_TRUE(rows("SELECT business_date FROM daily_sales_summary").empty());
    EXPECT_EQ(rows("SELECT stock FROM products WHERE name = 'Milk'"), std::vector<std::string>{"5"});
}

TEST_F(SalesHelperTest, BlankNameIsStoredAsUnknownProduct)
{
    // A name of only spaces is stored as "Unknown product" both on the line and in the product
    // summary.
    const auto blank = std::make_shared<const CartItemModel>(CartItemModel{milk.id, "   ", 3, 0, 1});
    sell({blank});
    EXPECT_EQ(rows("SELECT product_name_snapshot FROM sale_items"), std::vector<std::string>{"Unknown product"});
    EXPECT_EQ(rows("SELECT product_name_snapshot FROM product_sales_daily_summary"),
              std::vector<std::string>{"Unknown product"});
}
