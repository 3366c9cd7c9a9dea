// Recording and editing a 5-line sale on a busy shop's database: 200 000 orders with 1 000 000
// lines already stored. Every sale is one transaction with synchronous = FULL, so this includes
// the flush. Each is timed against a baseline that writes the same rows on the same connection
// with statements prepared once, alternating the two in one run.

#include "busy_shop.h"
#include "data/database/app_database.h"
#include "data/helper/sales_helper.h"
#include "shared/time/clock.h"
#include "shared/time/time_text.h"
#include "side_by_side.h"

#include <QLoggingCategory>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// The 5 lines of a sale, products step, step*2, ... step*5.
Cart fiveLines(int step)
{
    Cart cart;
    // With step 7 the ids are p7, p14, p21, p28 and p35. With step 11 they are p11 to p55. The two
    // carts share no product.
    for (int i = 1; i <= 5; ++i) {
        cart.append(std::make_shared<const CartItemModel>(
            CartItemModel{QStringLiteral("p%1").arg(i * step),
                          QStringLiteral("Product %1").arg(i * step), 20, 0, 2}));
    }
    return cart;
}

// The tax figures and item count of a cart, computed once outside the loop so the program and the
// baseline store identical numbers.
struct Bill {
    TaxCalculation figures;
    qint64 totalItems = 0;
};

Bill billOf(const Cart& cart)
{
    return {TaxCalculation::from(cart, {true, 18}), cart::totalItems(cart)};
}

// A cart line copied into std::string once, so the baseline binds plain strings with no QString
// conversion inside the timed runs.
struct Line {
    std::string productId;
    std::string productName;
    std::int64_t qty = 0;
    double unitPrice = 0;
};

std::vector<Line> linesOf(const Cart& cart)
{
    std::vector<Line> lines;
    for (const CartItemPtr& item : cart) {
        // qty takes effectiveQty(), the same quantity the program is given through the cart.
        lines.push_back({item->productId.toStdString(), item->productNameSnapshot.toStdString(),
                         item->effectiveQty(), item->unitPrice});
    }
    return lines;
}

// An empty optional is bound as SQL NULL by binding only the index. A missing barcode or category
// is therefore stored as NULL, not as an empty string.
void bindOptional(SQLite::Statement& statement, int index, const std::optional<std::string>& text)
{
    if (text) {
        statement.bind(index, *text);
    } else {
        statement.bind(index);
    }
}

std::optional<std::string> optionalText(const SQLite::Column& column)
{
    // The inverse of bindOptional: a NULL column becomes an empty optional.
    return column.isNull() ? std::nullopt : std::optional<std::string>(column.getString());
}

// The same statements the program runs for a sale and an edit, prepared once and written with
// plain strings: what storing a sale costs at the least on this connection.
class PreparedSales {
public:
    // Every statement member is prepared here through its initializer. The Database is held by
    // reference and must outlive this object.
    explicit PreparedSales(SQLite::Database& db)
        : _db(db)
    {
    }

    // Reads the clock before the transaction opens. Inside it, the method reads the product
    // snapshots, takes the next order number, and inserts the order. It then creates or bumps the
    // day summary, lowers stock, and inserts lines together with their product summaries.
    // Everything commits at once.
    void record(const std::string& orderId, const std::vector<Line>& lines, const Bill& bill)
    {
        const Instant now = SystemClock().now();
        const std::string createdAt = timetext::localIso(now).toStdString();
        const std::string businessDate = timetext::businessDate(now).toStdString();
        SQLite::Transaction transaction(_db);
        const std::vector<Snapshot> snapshots = _snapshots(lines);
        // COALESCE makes this 0 on an empty table, so the first order number is 1. Otherwise it is
        // the largest number plus 1.
        _maxNumber.executeStep();
        const std::int64_t orderNumber = _maxNumber.getColumn(0).getInt64() + 1;
        // Resetting lets the prepared statement run again in the next call.
        _maxNumber.reset();
        // Binds parameters 1 to 12 in column order. tax_details_known and sync_version are
        // literals in the SQL, so they take no parameter.
        _bindAll(_insertOrder, orderId, orderNumber, bill.figures.totalAmount,
                 bill.figures.subtotal, bill.figures.taxEnabled ? 1 : 0, bill.figures.taxPercentage,
                 bill.figures.taxAmount, bill.totalItems, businessDate, createdAt,
                 timetext::epochMilliseconds(now), createdAt);
        // Parameters 13 to 15 (payment_method, amount_received, change_given) are bound to NULL.
        _insertOrder.bind(13);
        _insertOrder.bind(14);
        _insertOrder.bind(15);
        _run(_insertOrder);
        // INSERT OR IGNORE makes a zero row only when the day has none. The UPDATE that follows
        // therefore always finds a row: the first sale of a day goes from 0 to 1 order.
        _bindAll(_ensureDay, businessDate, createdAt);
        _run(_ensureDay);
        _bindAll(_addToDay, bill.figures.totalAmount, bill.figures.subtotal, bill.figures.taxAmount,
                 bill.totalItems, createdAt, businessDate);
        _run(_addToDay);
        _takeStock(lines, createdAt);
        // createdAt serves as both the line time and the summary's updated_at.
        _insertLines(orderId, lines, snapshots, businessDate, createdAt, createdAt);
        transaction.commit();
    }

    // Undoes the old order's effect and applies the new one. It reads the old totals and
    // sync_version and groups the old lines by product and name. It restores their stock, takes
    // the new stock, and subtracts the old groups from the product summaries. It shifts the day
    // totals by new minus old, replaces the lines, and stores the order with sync_version + 1.
    void update(const std::string& orderId, const std::vector<Line>& lines, const Bill& bill)
    {
        const std::string updatedAt = timetext::localIso(SystemClock().now()).toStdString();
        SQLite::Transaction transaction(_db);
        _readOrder.bind(1, orderId);
        _readOrder.executeStep();
        // business_date and created_at are kept from the original order, so the edit stays on the
        // day the sale was made.
        const std::string businessDate = _readOrder.getColumn(0).getString();
        const std::string createdAt = _readOrder.getColumn(1).getString();
        const double oldTotal = _readOrder.getColumn(2).getDouble();
        const double oldSubtotal = _readOrder.getColumn(3).getDouble();
        const double oldTax = _readOrder.getColumn(4).getDouble();
        const std::int64_t oldItems = _readOrder.getColumn(5).getInt64();
        const std::int64_t syncVersion = _readOrder.getColumn(6).getInt64();
        _readOrder.reset();

        struct Group {
            std::string productId;
            std::string productName;
            std::int64_t qty;
            double amount;
        };
        std::vector<Group> groups;
        _readGroups.bind(1, orderId);
        // SUM per product and name folds repeated lines into one group, so each product's stock
        // and summary are corrected once.
        while (_readGroups.executeStep()) {
            groups.push_back(
                {_readGroups.getColumn(0).getString(), _readGroups.getColumn(1).getString(),
                 _readGroups.getColumn(2).getInt64(), _readGroups.getColumn(3).getDouble()});
        }
        _readGroups.reset();
        // Runs the program's presence lookup for each old product and discards the answer, so the
        // baseline does the same reads.
        for (const Group& group : groups) {
            _present.bind(1, group.productId);
            _present.executeStep();
            _present.reset();
        }
        const std::vector<Snapshot> snapshots = _snapshots(lines);

        // Restoring must come before taking. With stock 0, an old qty of 2 and a new qty of 2,
        // restore gives 2 and take gives 0. In the other order, MAX(0, 0 - 2) clamps to 0 and the
        // restore leaves 2.
        for (const Group& group : groups) {
            _bindAll(_restoreStock, group.qty, updatedAt, group.productId);
            _run(_restoreStock);
        }
        _takeStock(lines, updatedAt);
        for (const Group& group : groups) {
            // The old groups are subtracted from the same day's product rows. The new lines are
            // added back inside _insertLines.
            _bindAll(_takeFromProductDay, group.qty, group.amount, updatedAt, businessDate,
                     group.productId, group.productName);
            _run(_takeFromProductDay);
        }
        _bindAll(_ensureDay, businessDate, updatedAt);
        _run(_ensureDay);
        // Each field becomes MAX(field - old + new, 0): revenue 500 with an old total of 100 and a
        // new total of 120 becomes 520. order_count is left alone because an edit is not a new
        // order.
        _bindAll(_changeDay, oldTotal, bill.figures.totalAmount, oldSubtotal, bill.figures.subtotal,
                 oldTax, bill.figures.taxAmount, oldItems, bill.totalItems, updatedAt,
                 businessDate);
        _run(_changeDay);
        // The old lines are deleted before the new ones are inserted, because the new lines reuse
        // the ids orderId_0 to orderId_4.
        _deleteLines.bind(1, orderId);
        _run(_deleteLines);
        _insertLines(orderId, lines, snapshots, businessDate, createdAt, updatedAt);
        _bindAll(_updateOrder, bill.figures.totalAmount, bill.figures.subtotal,
                 bill.figures.taxEnabled ? 1 : 0, bill.figures.taxPercentage,
                 bill.figures.taxAmount, bill.totalItems, updatedAt, syncVersion + 1);
        // Parameters 9 to 11 set the payment fields to NULL, and 12 selects the order.
        _updateOrder.bind(9);
        _updateOrder.bind(10);
        _updateOrder.bind(11);
        _updateOrder.bind(12, orderId);
        _run(_updateOrder);
        transaction.commit();
    }

private:
    // What a line records about its product at sale time. Any part may be NULL, for example a
    // product with no category.
    struct Snapshot {
        std::optional<std::string> barcode;
        std::optional<std::string> categoryId;
        std::optional<std::string> categoryName;
    };

    // Qt's counts are long long, which SQLiteCpp takes as int64_t.
    static std::int64_t _value(qint64 count) { return count; }
    // For a qint64 argument, the non-template overload above wins over this template. Every other
    // type passes through unchanged.
    template <typename Value> static const Value& _value(const Value& value) { return value; }

    // Binds the values to parameters 1, 2, 3 and so on in argument order: _bindAll(s, a, b) binds
    // a to 1 and b to 2. The comma fold runs left to right, so the index always matches the
    // position. Later parameters are left for the caller to bind.
    template <typename... Values>
    static void _bindAll(SQLite::Statement& statement, const Values&... values)
    {
        int index = 0;
        (statement.bind(++index, _value(values)), ...);
    }

    // Runs a statement that returns no rows, then resets it so the same prepared statement can run
    // again.
    static void _run(SQLite::Statement& statement)
    {
        statement.exec();
        statement.reset();
    }

    // The lines here name distinct products.
    std::vector<Snapshot> _snapshots(const std::vector<Line>& lines)
    {
        // One snapshot per line, in the same order. _insertLines pairs them by position.
        std::vector<Snapshot> snapshots;
        for (const Line& line : lines) {
            _product.bind(1, line.productId);
            _product.executeStep();
            snapshots.push_back({optionalText(_product.getColumn(0)),
                                 optionalText(_product.getColumn(1)),
                                 optionalText(_product.getColumn(2))});
            _product.reset();
        }
        return snapshots;
    }

    // Each product's stock drops by its line quantity. The statement clamps it at 0.
    void _takeStock(const std::vector<Line>& lines, const std::string& updatedAt)
    {
        for (const Line& line : lines) {
            _bindAll(_takeFromStock, line.qty, updatedAt, line.productId);
            _run(_takeFromStock);
        }
    }

    void _insertLines(const std::string& orderId, const std::vector<Line>& lines,
                      const std::vector<Snapshot>& snapshots, const std::string& businessDate,
                      const std::string& createdAt, const std::string& updatedAt)
    {
        // Line ids are orderId_position, so baseline order b3 gets b3_0 to b3_4. lineTotal is
        // unitPrice times qty: price 20 and qty 2 give 40.
        for (std::size_t position = 0; position < lines.size(); ++position) {
            const Line& line = lines[position];
            const Snapshot& snapshot = snapshots[position];
            const double lineTotal = line.unitPrice * static_cast<double>(line.qty);
            _bindAll(_insertLine, orderId + '_' + std::to_string(position), orderId, line.productId,
                     line.productName);
            bindOptional(_insertLine, 5, snapshot.barcode);
            bindOptional(_insertLine, 6, snapshot.categoryId);
            bindOptional(_insertLine, 7, snapshot.categoryName);
            _insertLine.bind(8, line.qty);
            _insertLine.bind(9, line.unitPrice);
            _insertLine.bind(10, lineTotal);
            _insertLine.bind(11, businessDate);
            _insertLine.bind(12, createdAt);
            _run(_insertLine);

            // product_key and product_id are both the product id. The UPDATE that follows matches
            // on business_date, product_key and product_name_snapshot, so a renamed product gets
            // its own summary row.
            _bindAll(_ensureProductDay, businessDate, line.productId, line.productId,
                     line.productName);
            bindOptional(_ensureProductDay, 5, snapshot.categoryId);
            bindOptional(_ensureProductDay, 6, snapshot.categoryName);
            _ensureProductDay.bind(7, updatedAt);
            _run(_ensureProductDay);
            _bindAll(_addToProductDay, line.qty, lineTotal, updatedAt, businessDate, line.productId,
                     line.productName);
            _run(_addToProductDay);
        }
    }

    // Declared first, because members are initialized in declaration order and every statement
    // below is prepared on _db.
    SQLite::Database& _db;
    SQLite::Statement _product{_db,
                               "SELECT p.barcode, p.category_id, c.name FROM products p "
                               "LEFT JOIN categories c ON c.id = p.category_id WHERE p.id = ?"};
    SQLite::Statement _maxNumber{_db, "SELECT COALESCE(MAX(order_number), 0) FROM sale_orders"};
    SQLite::Statement _insertOrder{
        _db, "INSERT INTO sale_orders (id, order_number, total_amount, subtotal, tax_enabled, "
             "tax_percentage, tax_amount, tax_details_known, total_items, business_date, "
             "created_at, created_at_epoch_ms, updated_at, sync_version, payment_method, "
             "amount_received, change_given) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 0, "
             "?, ?, ?)"};
    SQLite::Statement _ensureDay{
        _db, "INSERT OR IGNORE INTO daily_sales_summary (business_date, order_count, "
             "total_revenue, total_subtotal, total_tax, total_items, updated_at) "
             "VALUES (?, 0, 0, 0, 0, 0, ?)"};
    SQLite::Statement _addToDay{
        _db, "UPDATE daily_sales_summary SET order_count = order_count + 1, "
             "total_revenue = total_revenue + ?, total_subtotal = total_subtotal + ?, "
             "total_tax = total_tax + ?, total_items = total_items + ?, updated_at = ? "
             "WHERE business_date = ?"};
    // MAX(0, ...) keeps stock from going negative. Stock 1 less qty 2 becomes 0.
    SQLite::Statement _takeFromStock{
        _db, "UPDATE products SET stock = MAX(0, stock - ?), updated_at = ?, "
             "sync_version = sync_version + 1 WHERE id = ?"};
    SQLite::Statement _insertLine{
        _db, "INSERT INTO sale_items (id, order_id, product_id, product_name_snapshot, "
             "barcode_snapshot, category_id_snapshot, category_name_snapshot, qty, unit_price, "
             "line_total, business_date, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"};
    SQLite::Statement _ensureProductDay{
        _db, "INSERT OR IGNORE INTO product_sales_daily_summary (business_date, product_key, "
             "product_id, product_name_snapshot, category_id_snapshot, category_name_snapshot, "
             "qty_sold, total_sales, updated_at) VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?)"};
    SQLite::Statement _addToProductDay{
        _db, "UPDATE product_sales_daily_summary SET qty_sold = qty_sold + ?, "
             "total_sales = total_sales + ?, updated_at = ? WHERE business_date = ? "
             "AND product_key = ? AND product_name_snapshot = ?"};
    SQLite::Statement _readOrder{
        _db, "SELECT business_date, created_at, total_amount, subtotal, tax_amount, total_items, "
             "sync_version FROM sale_orders WHERE id = ? LIMIT 1"};
    SQLite::Statement _readGroups{
        _db, "SELECT product_id, product_name_snapshot, SUM(qty), SUM(line_total) "
             "FROM sale_items WHERE order_id = ? GROUP BY product_id, product_name_snapshot"};
    SQLite::Statement _present{_db, "SELECT id FROM products WHERE id = ?"};
    SQLite::Statement _restoreStock{_db, "UPDATE products SET stock = stock + ?, updated_at = ?, "
                                         "sync_version = sync_version + 1 WHERE id = ?"};
    // Both sums are clamped at 0, so subtracting more than was recorded leaves 0.
    SQLite::Statement _takeFromProductDay{
        _db, "UPDATE product_sales_daily_summary SET qty_sold = MAX(qty_sold - ?, 0), "
             "total_sales = MAX(total_sales - ?, 0), updated_at = ? WHERE business_date = ? "
             "AND product_key = ? AND product_name_snapshot = ?"};
    SQLite::Statement _changeDay{
        _db, "UPDATE daily_sales_summary SET total_revenue = MAX(total_revenue - ? + ?, 0), "
             "total_subtotal = MAX(total_subtotal - ? + ?, 0), "
             "total_tax = MAX(total_tax - ? + ?, 0), total_items = MAX(total_items - ? + ?, 0), "
             "updated_at = ? WHERE business_date = ?"};
    SQLite::Statement _deleteLines{_db, "DELETE FROM sale_items WHERE order_id = ?"};
    SQLite::Statement _updateOrder{
        _db, "UPDATE sale_orders SET total_amount = ?, subtotal = ?, tax_enabled = ?, "
             "tax_percentage = ?, tax_amount = ?, tax_details_known = 1, total_items = ?, "
             "updated_at = ?, sync_version = ?, payment_method = ?, amount_received = ?, "
             "change_given = ? WHERE id = ?"};
};

// The busy shop on the program's own connection, with its sales helper. Filling it takes far
// longer than the runs, so every run shares one.
struct BusyShop {
    // Declared before the database, so the folder exists when the database opens in it. It is also
    // destroyed after the database closes.
    QTemporaryDir folder;
    std::shared_ptr<AppDatabase> database;
    SalesHelper sales;
    int baselineOrders = 0;

    static BusyShop& shared()
    {
        // A function-local static is built on the first call only. Every benchmark and repetition
        // in this executable writes to the same shop.
        static BusyShop shop;
        return shop;
    }

    // Ids of the baseline's orders, which the program's ids (digits only) never equal.
    std::string nextBaselineOrderId()
    {
        // Gives b1, b2, b3 and so on, one new id per call.
        return std::string("b").append(std::to_string(++baselineOrders));
    }

private:
    // Private, so shared() is the only way to get the shop.
    BusyShop()
        : database(std::make_shared<AppDatabase>(QStringLiteral("tillora.db"), folder.path()))
        , sales(database, std::make_shared<SystemClock>())
    {
        QLoggingCategory::setFilterRules(QStringLiteral("tillora.*=false"));
        // Filling runs once, on the connection the program itself uses.
        database->database().exec(busyShop);
    }
};

void BM_RecordSaleOnABusyDatabase(benchmark::State& state)
{
    // The baseline prepares its statements on the program's own connection, so both write to the
    // same file under the same settings.
    BusyShop& shop = BusyShop::shared();
    PreparedSales baseline(shop.database->database());
    // The cart, bill and lines are built once. Each iteration then stores the same five products.
    const Cart cart = fiveLines(7);
    const Bill bill = billOf(cart);
    const std::vector<Line> lines = linesOf(cart);
    SideBySide sideBySide;
    for (auto _ : state) {
        sideBySide.program([&] {
            benchmark::DoNotOptimize(shop.sales.recordSale(cart, bill.figures, bill.totalItems));
        });
        // Each baseline sale needs a fresh id, because sale_orders.id must differ per order.
        sideBySide.baseline([&] { baseline.record(shop.nextBaselineOrderId(), lines, bill); });
    }
    sideBySide.report(state);
}
BENCHMARK(BM_RecordSaleOnABusyDatabase)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_UpdateSaleOnABusyDatabase(benchmark::State& state)
{
    BusyShop& shop = BusyShop::shared();
    PreparedSales baseline(shop.database->database());
    // Each edit swaps the order's 5 lines for 5 others, so stock and both summaries change.
    const std::array<Cart, 2> carts{fiveLines(7), fiveLines(11)};
    const std::array<Bill, 2> bills{billOf(carts[0]), billOf(carts[1])};
    const std::array<std::vector<Line>, 2> lines{linesOf(carts[0]), linesOf(carts[1])};
    // One order is recorded before timing starts. The program addresses it later by the id that
    // timetext::microsecondId makes from its createdAt.
    const QString programOrder = timetext::microsecondId(
        shop.sales.recordSale(carts[0], bills[0].figures, bills[0].totalItems).createdAt);
    const std::string baselineOrder = shop.nextBaselineOrderId();
    // The baseline's order starts from the same cart 0, so both edits begin from equal rows.
    baseline.record(baselineOrder, lines[0], bills[0]);
    SideBySide sideBySide;
    std::size_t edit = 0;
    for (auto _ : state) {
        // The first iteration gives next = 1, moving the order from cart 0 to cart 1; the next
        // moves it back to 0. Every edit therefore really changes the lines.
        const std::size_t next = ++edit % 2;
        sideBySide.program([&] {
            shop.sales.updateSale(carts[next], programOrder, bills[next].figures,
                                  bills[next].totalItems);
        });
        sideBySide.baseline([&] { baseline.update(baselineOrder, lines[next], bills[next]); });
    }
    sideBySide.report(state);
}
BENCHMARK(BM_UpdateSaleOnABusyDatabase)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

// BENCHMARK_MAIN supplies main for this executable.
BENCHMARK_MAIN();
