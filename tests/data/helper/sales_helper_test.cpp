/*
 * Exercises how SalesHelper records, edits, reads and clears sales on top of the catalogue
 * fixture, where each test starts with Milk and Bread in Dairy. Sales go through sell and edit,
 * which first move the shared fake clock forward one second so each order gets a distinct creation
 * time. The tests refer to an order by timetext::microsecondId of that time. After writes,
 * expectSummariesMatchOrders recomputes both daily summaries from sale_orders and sale_items and
 * compares them with the stored ones. OrderHistoryReadsTest adds helpers that insert orders and
 * lines directly, so reads can be checked against hand-made rows.
 */
#include "catalogue_fixture.h"

#include "data/database/sql_values.h"
#include "data/helper/sales_helper.h"
#include "shared/result/business_rule_error.h"
#include "shared/time/time_text.h"
#include "support/scoped_time_zone.h"

#include <SQLiteCpp/Statement.h>

#include <limits>

using namespace std::chrono;

namespace {

class SalesHelperTest : public CatalogueFixture {
protected:
    // Both products get the fixture's default stock, which the checks below treat as 5 each. Milk
    // carries barcode 890 and Bread has none.
    SalesHelperTest()
    {
        category(QStringLiteral("Dairy"));
        milk = product(QStringLiteral("Milk"), QStringLiteral("Dairy"), QStringLiteral("890"));
        bread = product(QStringLiteral("Bread"), QStringLiteral("Dairy"));
    }

    // Makes a cart line for the product at the given quantity and unit price, which is 10 unless
    // stated.
    static CartItemPtr line(const ProductModel& product, qint64 qty, double price = 10)
    {
        return std::make_shared<const CartItemModel>(
            CartItemModel{product.id, product.name, price, 0, qty});
    }

    // Records the cart with the bill that TaxCalculation::from works out from the same items, at
    // 18 percent when tax is on. The item count also comes from the cart, so bill and lines agree.
    RecordedSaleModel sell(const Cart& items, bool tax = false)
    {
        clock->advance(seconds(1));
        const TaxCalculation bill = TaxCalculation::from(items, {tax, 18});
        return sales.recordSale(items, bill, cart::totalItems(items));
    }

    // Replaces an order's lines, with a tax-free bill computed from the new cart.
    void edit(const QString& orderId, const Cart& items)
    {
        clock->advance(seconds(1));
        sales.updateSale(items, orderId, TaxCalculation::from(items, {false, 0}),
                         cart::totalItems(items));
    }

    std::vector<std::string> rows(const char* sql) { return rowsAsText(database.db(), sql); }

    // Summaries recomputed from orders and lines, in the summary tables' shape.
    void expectSummariesMatchOrders()
    {
        EXPECT_EQ(
            rows("SELECT business_date, order_count, total_revenue, total_subtotal, total_tax, "
                 "total_items FROM daily_sales_summary ORDER BY business_date"),
            rows("SELECT business_date, COUNT(*), SUM(total_amount), SUM(subtotal), "
                 "SUM(tax_amount), SUM(total_items) FROM sale_orders GROUP BY business_date "
                 "ORDER BY business_date"));
        // Summary rows whose qty_sold has dropped to zero are ignored here, because the lines give
        // no group for them.
        EXPECT_EQ(
            rows("SELECT business_date, product_key, qty_sold, total_sales "
                 "FROM product_sales_daily_summary WHERE qty_sold > 0 "
                 "ORDER BY business_date, product_key"),
            rows("SELECT business_date, product_id, SUM(qty), SUM(line_total) FROM sale_items "
                 "GROUP BY business_date, product_id ORDER BY business_date, product_id"));
    }

    // Declared after the fixture's members, so the database and clock it is given already exist.
    SalesHelper sales{database.appDatabase(), clock};
    ProductModel milk;
    ProductModel bread;
};

} // namespace

TEST_F(SalesHelperTest, RecordsNumberedOrdersWithSnapshotsStockAndSummaries)
{
    // Worked bill: Milk 2 times 10, plus Bread at 25, plus Milk 1 times 10 gives 55. Tax at 18
    // percent is 9.9, for a total of 64.9. Bread's quantity of 0 is stored as 1, so the order
    // holds 4 items.
    const RecordedSaleModel first = sell({line(milk, 2), line(bread, 0, 25), line(milk, 1)}, true);
    const RecordedSaleModel second = sell({line(bread, 1)});

    EXPECT_EQ(first.orderNumber, 1);
    EXPECT_EQ(second.orderNumber, 2);
    EXPECT_EQ(second.createdAt, clock->now());
    const QString orderId = timetext::microsecondId(first.createdAt);
    EXPECT_EQ(
        rows("SELECT id, order_number, subtotal, tax_enabled, tax_percentage, tax_amount, "
             "total_amount, total_items, tax_details_known FROM sale_orders ORDER BY order_number")
            .front(),
        orderId.toStdString() + "|1|55.0|1|18.0|9.9|64.9|4|1");
    // Two lines of the same product stay two lines but share one summary row.
    EXPECT_EQ(
        rows("SELECT id, product_name_snapshot, barcode_snapshot, category_name_snapshot, qty, "
             "line_total FROM sale_items WHERE order_id = (SELECT id FROM sale_orders "
             "WHERE order_number = 1) ORDER BY id"),
        (std::vector<std::string>{orderId.toStdString() + "_0|Milk|890|Dairy|2|20.0",
                                  orderId.toStdString() + "_1|Bread|NULL|Dairy|1|25.0",
                                  orderId.toStdString() + "_2|Milk|890|Dairy|1|10.0"}));
    // Starting from 5 each, Milk lost 3 units and Bread 2 across both orders.
    EXPECT_EQ(rows("SELECT name, stock FROM products ORDER BY name"),
              (std::vector<std::string>{"Bread|3", "Milk|2"}));
    expectSummariesMatchOrders();
}

TEST_F(SalesHelperTest, StockNeverGoesBelowZeroAndAnEditGivesItBack)
{
    // Selling 7 Milk with 5 in stock leaves 0 rather than -2.
    const RecordedSaleModel sale = sell({line(milk, 7)});
    EXPECT_EQ(rows("SELECT stock FROM products WHERE name = 'Milk'"),
              std::vector<std::string>{"0"});

    // The edit gives back all 7 recorded units and takes 1, so the stock becomes 0 + 7 - 1 = 6.
    edit(timetext::microsecondId(sale.createdAt), {line(milk, 1)});
    EXPECT_EQ(rows("SELECT stock FROM products WHERE name = 'Milk'"),
              std::vector<std::string>{"6"});
}

TEST_F(SalesHelperTest, SaleAtTenPastMidnightCountsOnItsLocalDay)
{
    const ScopedTimeZone zone("Pacific/Kiritimati");
    // 00:10 on 8 March in Kiritimati (UTC+14) is 10:10 on 7 March UTC.
    clock->set(sys_days{2025y / March / 7} + 10h + 10min - 1s);
    // sell moves the clock on one second, to exactly 10:10:00 UTC. created_at is written in local
    // time without an offset, and the business date follows it.
    sell({line(milk, 1)});
    EXPECT_EQ(rows("SELECT business_date, created_at FROM sale_orders"),
              std::vector<std::string>{"2025-03-08|2025-03-08T00:10:00.000"});
    EXPECT_EQ(rows("SELECT business_date FROM daily_sales_summary"),
              std::vector<std::string>{"2025-03-08"});
}

TEST_F(SalesHelperTest, EditStaysInTheOrdersDayAndKeepsItsIdentity)
{
    const RecordedSaleModel yesterday = sell({line(milk, 2), line(bread, 1)});
    // A day later the second order falls on the next business date, so each date holds one order.
    clock->advance(hours(24));
    sell({line(bread, 3)});
    const QString orderId = timetext::microsecondId(yesterday.createdAt);
    const auto before = rows("SELECT order_number, business_date, created_at, created_at_epoch_ms "
                             "FROM sale_orders WHERE order_number = 1");

    // The new bill is 4 times 12.5 plus a quantity-0 line counted as 1, giving 62.5 and 5 items.
    edit(orderId, {line(bread, 4, 12.5), line(bread, 0, 12.5)});

    EXPECT_EQ(
        rows("SELECT order_number, business_date, created_at, created_at_epoch_ms FROM sale_orders "
             "WHERE order_number = 1"),
        before);
    EXPECT_EQ(rows("SELECT total_amount, total_items, sync_version FROM sale_orders WHERE "
                   "order_number = 1"),
              std::vector<std::string>{"62.5|5|1"});
    // Each day still counts one order, so the edit added nothing to the day it was made on.
    EXPECT_EQ(rows("SELECT order_count FROM daily_sales_summary ORDER BY business_date"),
              (std::vector<std::string>{"1", "1"}));
    expectSummariesMatchOrders();
}

TEST_F(SalesHelperTest, RefusedEditsChangeNothing)
{
    const RecordedSaleModel sale = sell({line(milk, 1), line(bread, 1)});
    const QString orderId = timetext::microsecondId(sale.createdAt);
    // Gathers every row of the sales tables and each product's stock into one list, so any write
    // at all changes it.
    const auto snapshot = [this] {
        std::vector<std::string> all;
        for (const char* sql :
             {"SELECT * FROM sale_orders", "SELECT * FROM sale_items",
              "SELECT id, stock FROM products", "SELECT * FROM daily_sales_summary",
              "SELECT * FROM product_sales_daily_summary"}) {
            const auto table = rows(sql);
            all.insert(all.end(), table.begin(), table.end());
        }
        return all;
    };
    const auto before = snapshot();
    // ghost has an id that no products row has.
    ProductModel ghost;
    ghost.id = QStringLiteral("ghost");
    ghost.name = QStringLiteral("Ghost");

    EXPECT_EQ(ruleMessage([&] { edit(orderId, {}); }), QStringLiteral("Cart is empty"));
    EXPECT_EQ(ruleMessage([&] { edit(QStringLiteral("missing"), {line(milk, 1)}); }),
              QStringLiteral("Order not found"));
    EXPECT_EQ(
        ruleMessage([&] { edit(orderId, {line(ghost, 1)}); }),
        QStringLiteral(
            "One or more products are no longer available. Refresh the products and try again."));
    EXPECT_EQ(snapshot(), before);

    // Foreign keys are off only while Bread is removed, so its sale line still points at a missing
    // product. They are back on before the edit.
    database.db().exec("PRAGMA foreign_keys = OFF");
    database.db().exec("DELETE FROM products WHERE name = 'Bread'");
    database.db().exec("PRAGMA foreign_keys = ON");
    EXPECT_EQ(ruleMessage([&] { edit(orderId, {line(milk, 2)}); }),
              QStringLiteral("This order contains a deleted product and cannot be edited safely."));

    // Line _1 is the Bread line. With its product_id set to NULL, the edit is refused with a
    // message that also names unidentified products.
    database.db().exec("UPDATE sale_items SET product_id = NULL WHERE id LIKE '%_1'");
    EXPECT_EQ(
        ruleMessage([&] { edit(orderId, {line(milk, 2)}); }),
        QStringLiteral(
            "This order contains a deleted or unidentified product and cannot be edited safely."));
}

TEST_F(SalesHelperTest, FailedSaleWritesNothing)
{
    ProductModel ghost;
    ghost.id = QStringLiteral("ghost");
    EXPECT_EQ(ruleMessage([&] { sell({}); }), QStringLiteral("Cart is empty"));
    // A line whose product row does not exist fails on the foreign key, after the order row and
    // the summary were written inside the transaction.
    EXPECT_THROW(sell({line(milk, 1), line(ghost, 1)}), SQLite::Exception);

    // The exception undid the whole sale, leaving no order, no daily summary, and Milk at its
    // starting stock of 5.
    EXPECT_TRUE(rows("SELECT id FROM sale_orders").empty());
    EXPECT_TRUE(rows("SELECT business_date FROM daily_sales_summary").empty());
    EXPECT_EQ(rows("SELECT stock FROM products WHERE name = 'Milk'"),
              std::vector<std::string>{"5"});
}

TEST_F(SalesHelperTest, SalesAndEditsAfterFailedOnesWriteTheRightRows)
{
    ProductModel ghost;
    ghost.id = QStringLiteral("ghost");
    const RecordedSaleModel first = sell({line(milk, 1), line(bread, 2)});
    const QString firstId = timetext::microsecondId(first.createdAt);
    // Each failure leaves off part-way, with statements stepped and values bound.
    EXPECT_THROW(sell({line(bread, 1), line(ghost, 1)}), SQLite::Exception);
    EXPECT_EQ(
        ruleMessage([&] { edit(firstId, {line(milk, 1), line(ghost, 1)}); }),
        QStringLiteral(
            "One or more products are no longer available. Refresh the products and try again."));
    EXPECT_EQ(ruleMessage([&] { edit(QStringLiteral("missing"), {line(milk, 1)}); }),
              QStringLiteral("Order not found"));

    const RecordedSaleModel second = sell({line(bread, 1)});
    edit(firstId, {line(bread, 1, 12), line(milk, 2)});

    // The failed sale used up no order number, so the next sale is number 2.
    EXPECT_EQ(second.orderNumber, 2);
    const std::string firstLine = firstId.toStdString() + "_";
    const std::string secondLine = timetext::microsecondId(second.createdAt).toStdString() + "_";
    // The edit's lines take new indexes under the first order's id, in the new cart's order: Bread
    // is _0 and Milk is _1.
    EXPECT_EQ(rows("SELECT id, product_name_snapshot, barcode_snapshot, qty, line_total "
                   "FROM sale_items ORDER BY id"),
              (std::vector<std::string>{firstLine + "0|Bread|NULL|1|12.0",
                                        firstLine + "1|Milk|890|2|20.0",
                                        secondLine + "0|Bread|NULL|1|10.0"}));
    // Stock trace from 5 each: the first sale leaves Milk 4 and Bread 3, and the second leaves
    // Bread 2. The edit gives back 1 Milk and 2 Bread, then takes 1 Bread and 2 Milk, ending at 3
    // and 3.
    EXPECT_EQ(rows("SELECT name, stock FROM products ORDER BY name"),
              (std::vector<std::string>{"Bread|3", "Milk|3"}));
    expectSummariesMatchOrders();

    // No read of theirs is left open: another connection can take the whole log into the file.
    SQLite::Database other(database.filePath().toStdString(), SQLite::OPEN_READWRITE);
    // The first column of the wal_checkpoint result is 0 when no other connection blocked the
    // checkpoint.
    EXPECT_EQ(other.execAndGet("PRAGMA wal_checkpoint(TRUNCATE)").getInt(), 0);
}

TEST_F(SalesHelperTest, BlankNameIsStoredAsUnknownProduct)
{
    // A name of spaces only is stored as "Unknown product", both on the line and in its summary.
    const auto blank =
        std::make_shared<const CartItemModel>(CartItemModel{milk.id, "   ", 3, 0, 1});
    sell({blank});
    EXPECT_EQ(rows("SELECT product_name_snapshot FROM sale_items"),
              std::vector<std::string>{"Unknown product"});
    EXPECT_EQ(rows("SELECT product_name_snapshot FROM product_sales_daily_summary"),
              std::vector<std::string>{"Unknown product"});
}

namespace {

class OrderHistoryReadsTest : public SalesHelperTest {
protected:
    // Inserts an order with the given number and epoch milliseconds. Every order gets the same
    // created_at text, so only the epoch tells them apart.
    void insertOrder(qint64 number, qint64 epochMs)
    {
        const QString createdAt = QStringLiteral("2025-03-07T10:00:00.000");
        SQLite::Statement insert(
            database.db(),
            "INSERT INTO sale_orders (id, order_number, total_amount, business_date, "
            "created_at, created_at_epoch_ms, updated_at) "
            "VALUES (?, ?, 10, '2025-03-07', ?, ?, ?)");
        sql::bindAll(insert, {QStringLiteral("order-%1").arg(number), number, createdAt, epochMs,
                              createdAt});
        insert.exec();
    }

    // Inserts a line under order-1 with the given id, created_at text and name snapshot.
    void insertLine(const QString& id, const QString& createdAt, const QString& name)
    {
        SQLite::Statement insert(
            database.db(), "INSERT INTO sale_items (id, order_id, product_name_snapshot, qty, "
                           "unit_price, line_total, business_date, created_at) "
                           "VALUES (?, 'order-1', ?, 1, 5, 5, '2025-03-07', ?)");
        sql::bindAll(insert, {id, name, createdAt});
        insert.exec();
    }

    // The four tables that clearOrderHistory empties.
    static const char* const salesTables[4];
};

const char* const OrderHistoryReadsTest::salesTables[4] = {
    "sale_orders", "sale_items", "daily_sales_summary", "product_sales_daily_summary"};

} // namespace

TEST_F(OrderHistoryReadsTest, ListsTheNewestHundredOrdersByTheirTimeNewestFirst)
{
    // Numbers and times deliberately disagree: the time alone decides.
    for (qint64 number = 1; number <= 150; ++number) {
        // 37 and 150 share no factor, so the epochs are the numbers 0 to 149 in shuffled order,
        // each used once.
        insertOrder(number, (number * 37) % 150);
    }

    const QList<OrderHistoryModel> orders = sales.getOrderHistory();

    ASSERT_EQ(orders.size(), 100);
    // The expected order comes from the same rows sorted by epoch alone.
    std::vector<std::string> expected =
        rows("SELECT order_number FROM sale_orders ORDER BY created_at_epoch_ms DESC LIMIT 100");
    for (qsizetype i = 0; i < orders.size(); ++i) {
        EXPECT_EQ(std::to_string(orders[i].orderNumber), expected[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(orders.front().orderNumber, 77); // 77 * 37 % 150 == 149, the latest time
}

TEST_F(OrderHistoryReadsTest, LinesComeInTheirStoredTimeThenByIdOrder)
{
    insertOrder(1, 1);
    insertLine("b", "2025-03-07T10:00:00.000", "Second");
    insertLine("c", "2025-03-07T09:00:00.000", "First");
    insertLine("a", "2025-03-07T10:00:00.000", "Also second, lower id");

    QStringList names;
    for (const OrderItemModel& item : sales.getOrderItems(QStringLiteral("order-1"))) {
        names << item.productNameSnapshot;
    }
    // Line c has the earliest time. Lines a and b share a time and are ordered by id.
    EXPECT_EQ(names, (QStringList{"First", "Also second, lower id", "Second"}));
    EXPECT_TRUE(sales.getOrderItems(QStringLiteral("no such order")).isEmpty());
}

TEST_F(OrderHistoryReadsTest, ClearingEmptiesTheSalesAndNothingElse)
{
    sell({line(milk, 2)});
    sell({line(bread, 1)});
    // A printer and some settings give the kept tables content to compare.
    database.db().exec("INSERT INTO printers (address, name) VALUES ('127.0.0.1:9100', 'Counter')");
    database.appDatabase()->saveAppSettings({{"shop_name", "Corner Shop"}, {"tax_enabled", "1"}});
    const auto keptTables = {"products", "categories", "printers", "app_settings"};
    std::vector<std::vector<std::string>> before;
    for (const char* table : keptTables) {
        before.push_back(rows((std::string("SELECT * FROM ") + table).c_str()));
    }

    sales.clearOrderHistory();
    sales.clearOrderHistory(); // nothing left to clear is not an error

    // Every sales table, the summaries included, ends up empty.
    for (const char* table : salesTables) {
        EXPECT_EQ(rows((std::string("SELECT COUNT(*) FROM ") + table).c_str()),
                  std::vector<std::string>{"0"})
            << table;
    }
    size_t i = 0;
    for (const char* table : keptTables) {
        EXPECT_EQ(rows((std::string("SELECT * FROM ") + table).c_str()), before[i++]) << table;
    }
}

TEST_F(OrderHistoryReadsTest, AFailedClearingLeavesEveryTableAsItWas)
{
    sell({line(milk, 2), line(bread, 1)});
    std::vector<std::vector<std::string>> before;
    for (const char* table : salesTables) {
        before.push_back(rows((std::string("SELECT * FROM ") + table).c_str()));
    }
    // The lines are deleted after both summaries: the failure comes half-way through.
    database.db().exec("CREATE TRIGGER keep_lines BEFORE DELETE ON sale_items "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END");

    // The trigger aborts the delete of the lines, and the deletes made before it are undone as
    // well.
    EXPECT_THROW(sales.clearOrderHistory(), SQLite::Exception);

    size_t i = 0;
    for (const char* table : salesTables) {
        EXPECT_EQ(rows((std::string("SELECT * FROM ") + table).c_str()), before[i++]) << table;
    }
}

TEST_F(SalesHelperTest, RefusesAmountsTooLargeToRecordAndBillsThatDoNotMatchTheirLines)
{
    const double infinite = std::numeric_limits<double>::infinity();
    const QString tooLarge =
        QStringLiteral("This sale's amounts are too large to record. Check the prices and quantities.");
    const QString mismatch =
        QStringLiteral("The bill's totals do not match its items. Start the sale again.");
    struct Case {
        const char* name;
        Cart items;
        TaxCalculation bill;
        qint64 totalItems;
        QString message;
    };
    const auto billFor = [](const Cart& items, bool tax) {
        return TaxCalculation::from(items, {tax, 18});
    };
    // Two Milk at 1e12 make a line total of 2e12, and 2e14 units at 10 make 2e15. A price of 9e11
    // becomes 1.062e12 once 18 percent tax is added.
    const Cart twoAtATrillion{line(milk, 2, 1e12)};
    const Cart infinitePrice{line(milk, 1, infinite)};
    const Cart endlessQuantity{line(milk, 200'000'000'000'000, 10)};
    const Cart taxPastTheLimit{line(milk, 1, 9e11)};
    const Cart twoLines{line(milk, 1, 10), line(bread, 1, 10)};
    // The hand-made bills do not add up: 99 is not 10 + 10, and 20 is not 20 + 3.6.
    const Case cases[] = {
        {"line total above the limit", twoAtATrillion, billFor(twoAtATrillion, false), 2, tooLarge},
        {"infinite price", infinitePrice, billFor(infinitePrice, false), 1, tooLarge},
        {"quantity whose total is too large", endlessQuantity, billFor(endlessQuantity, false),
         200'000'000'000'000, tooLarge},
        {"total with tax above the limit", taxPastTheLimit, billFor(taxPastTheLimit, true), 1,
         tooLarge},
        {"subtotal not the lines' sum", twoLines, TaxCalculation{.subtotal = 99, .totalAmount = 99},
         2, mismatch},
        {"total not subtotal plus tax", twoLines,
         TaxCalculation{.subtotal = 20,
                        .taxEnabled = true,
                        .taxPercentage = 18,
                        .taxAmount = 3.6,
                        .totalAmount = 20},
         2, mismatch},
        {"item count not the lines'", twoLines, billFor(twoLines, false), 5, mismatch},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // ruleMessage gives the message of the BusinessRuleError that was thrown. Each case runs
        // in turn, with its name in any failure output.
        EXPECT_EQ(ruleMessage([&] { sales.recordSale(item.items, item.bill, item.totalItems); })
                      .toStdString(),
                  item.message.toStdString());
    }
    // No refused case left an order behind.
    EXPECT_EQ(rows("SELECT count(*) FROM sale_orders"), std::vector<std::string>{"0"});

    // The largest sale that still adds up is recorded.
    const Cart largest{line(milk, 1, 1e9)};
    // 1e9 with 18 percent tax comes to 1.18e9 and is recorded. ruleMessage returns an empty string
    // when nothing is thrown.
    EXPECT_EQ(ruleMessage([&] { sell(largest, true); }), QString());
}

TEST_F(SalesHelperTest, EachPaymentIsStoredWithItsOrderAndAnEditReplacesIt)
{
    // Cash keeps the amount received and the change, 100 - 65.49 = 34.51. The other methods store
    // no amounts, and no payment leaves all three columns NULL.
    const std::vector<std::pair<std::optional<Payment>, std::string>> cases{
        {Payment::cash(100, 65.49), "cash|100.0|34.51"},
        {Payment::by(PaymentMethod::upi), "upi|NULL|NULL"},
        {Payment::by(PaymentMethod::card), "card|NULL|NULL"},
        {Payment::by(PaymentMethod::other), "other|NULL|NULL"},
        {std::nullopt, "NULL|NULL|NULL"},
    };
    const Cart items{line(milk, 1, 65.49)};
    const TaxCalculation bill = TaxCalculation::from(items, {false, 0});
    for (const auto& [payment, stored] : cases) {
        clock->advance(seconds(1));
        sales.recordSale(items, bill, 1, payment);
    }
    std::vector<std::string> expected;
    for (const auto& [payment, stored] : cases) {
        expected.push_back(stored);
    }
    EXPECT_EQ(rows("SELECT payment_method, amount_received, change_given FROM sale_orders "
                   "ORDER BY order_number"),
              expected);
    // The history reads back what was stored.
    const QList<OrderHistoryModel> history = sales.getOrderHistory();
    // The history is newest first. Its last entry is the first order, paid in cash, and its first
    // entry is the one without a payment.
    ASSERT_EQ(history.size(), 5);
    EXPECT_EQ(history.last().payment, Payment::cash(100, 65.49));
    EXPECT_EQ(history.first().payment, std::nullopt);

    // An edit stores the payment asked for the new total, and none when it was not asked.
    const QString firstId = history.last().id;
    const Cart twoMilk{line(milk, 2, 65.49)};
    clock->advance(seconds(1));
    // Two Milk at 65.49 total 130.98, so cash of 200 leaves 69.02 change.
    sales.updateSale(twoMilk, firstId, TaxCalculation::from(twoMilk, {false, 0}), 2,
                     Payment::cash(200, 130.98));
    EXPECT_EQ(rows("SELECT payment_method, amount_received, change_given FROM sale_orders "
                   "WHERE order_number = 1"),
              std::vector<std::string>{"cash|200.0|69.02"});
    // Editing back with no payment clears all three columns.
    sales.updateSale(items, firstId, bill, 1, std::nullopt);
    EXPECT_EQ(rows("SELECT payment_method, amount_received, change_given FROM sale_orders "
                   "WHERE order_number = 1"),
              std::vector<std::string>{"NULL|NULL|NULL"});
    expectSummariesMatchOrders();
}
