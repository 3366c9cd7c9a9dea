// The history's service over a real database: it hands on what the sales data gives, and turns
// a database failure into its own text without throwing.

#include "features/history/domain/history_service.h"

#include "data/helper/sales_helper.h"
#include "features/history/stored_orders.h"
#include "shared/time/clock.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace historytest;

namespace {

// Each test gets its own temporary database, with the service reading it through a SalesHelper on
// the system clock.
class HistoryServiceTest : public ::testing::Test {
protected:
    TempDatabase database;
    HistoryService service{
        std::make_shared<SalesHelper>(database.appDatabase(), std::make_shared<SystemClock>())};
};

} // namespace

TEST_F(HistoryServiceTest, HandsOnTheOrdersTheirLinesAndAClear)
{
    // Order 1's line names product p1, so a category row and a product row are inserted first for
    // it to point at. Order 2's line has no product.
    database.db().exec("INSERT INTO categories (id, name, created_at, updated_at) "
                       "VALUES ('c1', 'Tea', '2025-03-07', '2025-03-07')");
    database.db().exec("INSERT INTO products (id, name, category_id, created_at, updated_at) "
                       "VALUES ('p1', 'Green Tea', 'c1', '2025-03-07', '2025-03-07')");
    storeOrder(database.db(), {.number = 1,
                               .createdAt = "2025-03-07T09:00:00.000",
                               .total = 20,
                               .lines = {{"Green Tea", 2, 10, 20, "p1"}}});
    storeOrder(database.db(), {.number = 2,
                               .createdAt = "2025-03-07T10:00:00.000",
                               .total = 5,
                               .lines = {{"Biscuits", 1, 5, 5, std::nullopt}}});

    const auto orders = service.getOrders();
    ASSERT_TRUE(orders.isSuccess());
    ASSERT_EQ(orders.value().size(), 2);
    // Newest first: order #2, at 10:00, comes before #1, at 09:00.
    EXPECT_EQ(orders.value().first().orderNumber, 2);
    const auto lines = service.getOrderItems(orderId(1));
    ASSERT_TRUE(lines.isSuccess());
    // A line keeps the product id it was stored with.
    EXPECT_EQ(lines.value(), (QList<OrderItemModel>{{"p1", "Green Tea", 2, 10, 20}}));

    // Clearing gives success(true), and the list is empty straight afterwards.
    EXPECT_EQ(service.clearOrders(), ResponseResult<bool>::success(true));
    EXPECT_EQ(service.getOrders(), ResponseResult<QList<OrderHistoryModel>>::success({}));
    // Clearing an empty history succeeds all the same.
    EXPECT_EQ(service.clearOrders(), ResponseResult<bool>::success(true));
}

TEST_F(HistoryServiceTest, ADatabaseFailureComesBackAsItsOwnText)
{
    // The lines table is dropped before the orders table.
    database.db().exec("DROP TABLE sale_items");
    database.db().exec("DROP TABLE sale_orders");

    // Each call comes back as a failed result carrying SQLite's own text, without throwing.
    EXPECT_EQ(service.getOrders().errorMessage(), "no such table: sale_orders");
    EXPECT_EQ(service.getOrderItems(orderId(1)).errorMessage(), "no such table: sale_items");
    // Only the prefix is pinned, because the test does not fix which missing table the clear meets
    // first.
    EXPECT_TRUE(service.clearOrders().errorMessage().startsWith("no such table: "));
}
