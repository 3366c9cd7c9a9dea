/*
 * Records and edits sales. Each record or edit runs inside one SQLite transaction that writes the
 * order, its lines, product stock and the two summary tables together. The file also serves the
 * history and dashboard reads from those tables. Writes lease cached statements from AppDatabase's
 * PreparedStatements by their SQL text, so each loop binds, runs and resets one statement.
 * recordSale and updateSale check the cart before they open the transaction. Any throw after that
 * point leaves the transaction uncommitted, and SQLite::Transaction rolls it back on leaving
 * scope.
 */
#include "data/helper/sales_helper.h"

#include "data/database/app_database.h"
#include "data/database/order_mapper.h"
#include "data/database/prepared_statements.h"
#include "data/database/sql_values.h"
#include "shared/billing/sale_amounts.h"
#include "shared/result/business_rule_error.h"
#include "shared/time/clock.h"
#include "shared/time/time_text.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QStringList>

#include <array>

namespace {

// Names that are blank or only whitespace are stored as "Unknown product"; all other names are
// stored trimmed.
QString storedName(const QString& name)
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Unknown product") : trimmed;
}

// A missing value becomes an empty QVariant rather than empty text.
QVariant nullable(const std::optional<QString>& text)
{
    return text ? QVariant(*text) : QVariant();
}

// Distinct product ids in order of first appearance.
QStringList distinctProductIds(const Cart& items)
{
    // A product that appears on several cart lines is listed once, at the place of its first line.
    QStringList ids;
    for (const CartItemPtr& item : items) {
        if (!ids.contains(item->productId)) {
            ids << item->productId;
        }
    }
    return ids;
}

void requireItems(const Cart& items)
{
    if (items.isEmpty()) {
        throw BusinessRuleError(QStringLiteral("Cart is empty"));
    }
}

// payment_method, amount_received and change_given as stored.
QVariantList paymentValues(const std::optional<Payment>& payment)
{
    // The result always has three values, one for each of the last three columns of the order
    // insert and update. With no payment all three are empty, and a payment without amounts leaves
    // those two empty.
    const auto amount = [](const std::optional<double>& value) {
        return value ? QVariant(*value) : QVariant();
    };
    if (!payment) {
        return {QVariant(), QVariant(), QVariant()};
    }
    return {payment::storedText(payment->method), amount(payment->amountReceived),
            amount(payment->changeGiven)};
}

void execute(PreparedStatements& statements, const char* sql, const QVariantList& values)
{
    // Statements are looked up by their SQL text, so the same text returns the same cached
    // statement.
    const PreparedStatements::Lease statement = statements.take(sql);
    sql::bindAll(*statement, values);
    statement->exec();
}

qint64 nextOrderNumber(PreparedStatements& statements)
{
    const PreparedStatements::Lease maximum =
        statements.take("SELECT COALESCE(MAX(order_number), 0) AS max_num FROM sale_orders");
    // MAX over an empty table is NULL and COALESCE turns it into 0, so the first order gets number
    // 1. recordSale reads this inside its transaction, together with the insert that uses it.
    maximum->executeStep();
    return maximum->getColumn(0).getInt64() + 1;
}

} // namespace

SalesHelper::SalesHelper(std::shared_ptr<AppDatabase> database, std::shared_ptr<const Clock> clock)
    : _database(std::move(database))
    , _clock(std::move(clock))
{
}

SalesHelper::Snapshots SalesHelper::_loadProductSnapshots(PreparedStatements& statements,
                                                          const Cart& items)
{
    // One lookup per product keeps the text the same for every cart, so it stays compiled.
    const PreparedStatements::Lease query =
        statements.take("SELECT p.barcode, p.category_id, c.name AS category_name "
                        "FROM products p LEFT JOIN categories c ON c.id = p.category_id "
                        "WHERE p.id = ?");
    Snapshots snapshots;
    for (const QString& id : distinctProductIds(items)) {
        sql::bind(*query, 1, id);
        // A product id with no row is left out of the map. The LEFT JOIN keeps a product whose
        // category is gone, with a null category name.
        if (query->executeStep()) {
            snapshots.insert(id, ProductSnapshot{sql::optionalText(query->getColumn(0)),
                                                 sql::optionalText(query->getColumn(1)),
                                                 sql::optionalText(query->getColumn(2))});
        }
        // The reset lets the next id rebind and run the same statement again.
        query->reset();
    }
    return snapshots;
}

void SalesHelper::_incrementDailySummary(PreparedStatements& statements, const OrderDates& dates,
                                         qint64 totalItems, const TaxCalculation& bill)
{
    // Creates the day's row at zeros only if it is missing, then the update adds this order. The
    // first sale of a day with a total of 100 leaves order_count at 1 and total_revenue at 100.
    execute(statements,
            "INSERT OR IGNORE INTO daily_sales_summary (business_date, order_count, total_revenue, "
            "total_subtotal, total_tax, total_items, updated_at) VALUES (?, 0, 0, 0, 0, 0, ?)",
            {dates.businessDate, dates.createdAt});
    execute(statements,
            "UPDATE daily_sales_summary SET order_count = order_count + 1, "
            "total_revenue = total_revenue + ?, total_subtotal = total_subtotal + ?, "
            "total_tax = total_tax + ?, total_items = total_items + ?, updated_at = ? "
            "WHERE business_date = ?",
            {bill.totalAmount, bill.subtotal, bill.taxAmount, totalItems, dates.createdAt,
             dates.businessDate});
}

void SalesHelper::_incrementProductSummary(PreparedStatements& statements,
                                           const QString& businessDate,
                                           const std::optional<QString>& categoryId,
                                           const std::optional<QString>& categoryName,
                                           const QString& productId, double lineTotal,
                                           const QString& productName, qint64 qty,
                                           const QString& updatedAt)
{
    // A blank product id falls back to "legacy:" plus the lowercased name, so "Tea" and "tea"
    // share one key. Any other id is used as the key itself.
    const QString productKey = productId.trimmed().isEmpty()
                                   ? QStringLiteral("legacy:") + productName.toLower()
                                   : productId;
    execute(statements,
            "INSERT OR IGNORE INTO product_sales_daily_summary (business_date, product_key, "
            "product_id, product_name_snapshot, category_id_snapshot, category_name_snapshot, "
            "qty_sold, total_sales, updated_at) VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?)",
            {businessDate, productKey, productId, productName, nullable(categoryId),
             nullable(categoryName), updatedAt});
    // The WHERE clause also matches the name snapshot, so a product sold under two names keeps one
    // row per name.
    execute(statements,
            "UPDATE product_sales_daily_summary SET qty_sold = qty_sold + ?, "
            "total_sales = total_sales + ?, updated_at = ? WHERE business_date = ? "
            "AND product_key = ? AND product_name_snapshot = ?",
            {qty, lineTotal, updatedAt, businessDate, productKey, productName});
}

void SalesHelper::_takeStock(PreparedStatements& statements, const Cart& items,
                             const QString& updatedAt)
{
    // Stock is clamped at zero: stock 2 with a line of 5 leaves 0, not -3. Each cart line
    // subtracts on its own, so a product on two lines is reduced by both.
    const PreparedStatements::Lease update =
        statements.take("UPDATE products SET stock = MAX(0, stock - ?), updated_at = ?, "
                        "sync_version = sync_version + 1 WHERE id = ?");
    for (const CartItemPtr& item : items) {
        sql::bindAll(*update, {item->effectiveQty(), updatedAt, item->productId});
        update->exec();
        update->reset();
    }
}

void SalesHelper::_insertLines(PreparedStatements& statements, const QString& orderId,
                               const Cart& items, const Snapshots& snapshots,
                               const OrderDates& dates, const QString& updatedAt)
{
    // A line id is the order id, "_" and the cart position, as in orderId_0, orderId_1. Numbering
    // restarts at 0 on every call, which is why updateSale deletes the order's lines before
    // reinserting.
    const PreparedStatements::Lease insert = statements.take(
        "INSERT INTO sale_items (id, order_id, product_id, product_name_snapshot, "
        "barcode_snapshot, category_id_snapshot, category_name_snapshot, qty, unit_price, "
        "line_total, business_date, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (qsizetype position = 0; position < items.size(); ++position) {
        const CartItemModel& item = *items.at(position);
        // A product missing from snapshots yields a default ProductSnapshot, so its barcode and
        // category columns are written empty.
        const ProductSnapshot snapshot = snapshots.value(item.productId);
        const QString name = storedName(item.productNameSnapshot);
        sql::bindAll(*insert,
                     {QStringLiteral("%1_%2").arg(orderId).arg(position), orderId, item.productId,
                      name, nullable(snapshot.barcode), nullable(snapshot.categoryId),
                      nullable(snapshot.categoryName), item.effectiveQty(), item.unitPrice,
                      item.lineTotal(), dates.businessDate, dates.createdAt});
        insert->exec();
        insert->reset();
        // The product summary is updated right after each line, using the same stored name, so the
        // lines and the summary agree on the name.
        _incrementProductSummary(statements, dates.businessDate, snapshot.categoryId,
                                 snapshot.categoryName, item.productId, item.lineTotal(), name,
                                 item.effectiveQty(), updatedAt);
    }
}

RecordedSaleModel SalesHelper::recordSale(const Cart& items, const TaxCalculation& bill,
                                          qint64 totalItems, const std::optional<Payment>& payment)
{
    // Both checks run before the transaction opens, so a rejected cart writes nothing.
    requireItems(items);
    saleamounts::requireRecordable(items, bill, totalItems);
    SQLite::Database& db = _database->database();
    PreparedStatements& statements = _database->statements();
    // One clock reading supplies the order id, business date, created_at and epoch milliseconds,
    // so all four describe the same instant.
    const Instant now = _clock->now();
    const QString orderId = timetext::microsecondId(now);
    const OrderDates dates{timetext::businessDate(now), timetext::localIso(now)};

    // Everything from here to commit is one transaction. A throw before commit leaves no order,
    // line, summary or stock change behind.
    SQLite::Transaction transaction(db);
    const Snapshots snapshots = _loadProductSnapshots(statements, items);
    const qint64 orderNumber = nextOrderNumber(statements);
    // Twelve values plus the three payment values fill the fifteen placeholders. updated_at takes
    // created_at, and the two literals set tax_details_known to 1 and sync_version to 0.
    execute(
        statements,
        "INSERT INTO sale_orders (id, order_number, total_amount, subtotal, tax_enabled, "
        "tax_percentage, tax_amount, tax_details_known, total_items, business_date, created_at, "
        "created_at_epoch_ms, updated_at, sync_version, payment_method, amount_received, "
        "change_given) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
        QVariantList{orderId, orderNumber, bill.totalAmount, bill.subtotal, bill.taxEnabled ? 1 : 0,
                     bill.taxPercentage, bill.taxAmount, totalItems, dates.businessDate,
                     dates.createdAt, static_cast<qint64>(timetext::epochMilliseconds(now)),
                     dates.createdAt} +
            paymentValues(payment));
    _incrementDailySummary(statements, dates, totalItems, bill);
    _takeStock(statements, items, dates.createdAt);
    // The lines use the snapshots read before any write, so barcode and category are recorded as
    // they stood when the sale began.
    _insertLines(statements, orderId, items, snapshots, dates, dates.createdAt);
    transaction.commit();
    // Returns the same instant that was used for the stored times.
    return RecordedSaleModel{orderNumber, now};
}

SalesHelper::StoredOrder SalesHelper::_readOrder(PreparedStatements& statements,
                                                 const QString& orderId)
{
    const PreparedStatements::Lease lease =
        statements.take("SELECT id, business_date, created_at, total_amount, subtotal, "
                        "tax_amount, total_items, sync_version FROM sale_orders "
                        "WHERE id = ? LIMIT 1");
    SQLite::Statement& order = *lease;
    order.bind(1, orderId.toStdString());
    // An unknown id throws; inside updateSale's transaction, this abandons the whole edit.
    if (!order.executeStep()) {
        throw BusinessRuleError(QStringLiteral("Order not found"));
    }
    StoredOrder stored;
    stored.dates = {sql::text(order.getColumn(1)), sql::text(order.getColumn(2))};
    stored.bill.totalAmount = order.getColumn(3).getDouble();
    // A NULL subtotal is read as the total and a NULL tax as 0. Undoing such an order therefore
    // removes its total from total_subtotal and nothing from total_tax.
    stored.bill.subtotal =
        order.getColumn(4).isNull() ? stored.bill.totalAmount : order.getColumn(4).getDouble();
    stored.bill.taxAmount = order.getColumn(5).isNull() ? 0.0 : order.getColumn(5).getDouble();
    stored.totalItems = order.getColumn(6).getInt64();
    // A NULL sync_version reads as 0, so updateSale writes 1.
    stored.syncVersion = order.getColumn(7).isNull() ? 0 : order.getColumn(7).getInt64();
    return stored;
}

QList<SalesHelper::StoredLineGroup> SalesHelper::_readEditableLines(PreparedStatements& statements,
                                                                    const QString& orderId)
{
    QList<StoredLineGroup> groups;
    const PreparedStatements::Lease lease =
        statements.take("SELECT product_id, product_name_snapshot, SUM(qty) AS qty, "
                        "SUM(line_total) AS amount FROM sale_items WHERE order_id = ? "
                        "GROUP BY product_id, product_name_snapshot");
    SQLite::Statement& query = *lease;
    query.bind(1, orderId.toStdString());
    QStringList productIds;
    while (query.executeStep()) {
        const std::optional<QString> productId = sql::optionalText(query.getColumn(0));
        // Refuses any group whose product id is NULL or blank, since undoing it needs the id to
        // reach the product's stock row and its summary key.
        if (!productId || productId->trimmed().isEmpty()) {
            throw BusinessRuleError(QStringLiteral("This order contains a deleted or unidentified "
                                                   "product and cannot be edited safely."));
        }
        // The SUM runs per group, so two lines of the same product and name with quantities 2 and
        // 3 give one group of 5.
        groups.append({*productId, sql::text(query.getColumn(1)), query.getColumn(2).getInt64(),
                       query.getColumn(3).getDouble()});
        if (!productIds.contains(*productId)) {
            productIds << *productId;
        }
    }
    // Inactive products still count as present; only a removed row stops the edit.
    const PreparedStatements::Lease present =
        statements.take("SELECT id FROM products WHERE id = ?");
    for (const QString& productId : std::as_const(productIds)) {
        sql::bind(*present, 1, productId);
        const bool found = present->executeStep();
        // Reset before a possible throw, so the leased statement is not left mid-step.
        present->reset();
        if (!found) {
            throw BusinessRuleError(QStringLiteral(
                "This order contains a deleted product and cannot be edited safely."));
        }
    }
    return groups;
}

void SalesHelper::updateSale(const Cart& items, const QString& orderId, const TaxCalculation& bill,
                             qint64 totalItems, const std::optional<Payment>& payment)
{
    requireItems(items);
    saleamounts::requireRecordable(items, bill, totalItems);
    SQLite::Database& db = _database->database();
    PreparedStatements& statements = _database->statements();
    const QString updatedAt = timetext::localIso(_clock->now());

    SQLite::Transaction transaction(db);
    const StoredOrder old = _readOrder(statements, orderId);
    const QList<StoredLineGroup> oldGroups = _readEditableLines(statements, orderId);
    const Snapshots snapshots = _loadProductSnapshots(statements, items);
    // Fewer snapshots than distinct cart products means that at least one cart product has no row.
    // This is checked before any write.
    if (snapshots.size() < distinctProductIds(items).size()) {
        throw BusinessRuleError(QStringLiteral(
            "One or more products are no longer available. Refresh the products and try again."));
    }

    // Undo the old content's stock and product figures, then apply the new content's.
    for (const StoredLineGroup& group : oldGroups) {
        // Old quantities go back before _takeStock, so the zero clamp sees the restored stock.
        // With stock 2, old qty 3 and new qty 4, this gives 5 then 1; taking first would give 0
        // then 3.
        execute(statements,
                "UPDATE products SET stock = stock + ?, updated_at = ?, "
                "sync_version = sync_version + 1 WHERE id = ?",
                {group.qty, updatedAt, group.productId});
    }
    _takeStock(statements, items, updatedAt);
    for (const StoredLineGroup& group : oldGroups) {
        // Here product_key is the product id, which matches what recordSale wrote because blank
        // ids were refused above. MAX keeps the figures from going below 0.
        execute(statements,
                "UPDATE product_sales_daily_summary SET qty_sold = MAX(qty_sold - ?, 0), "
                "total_sales = MAX(total_sales - ?, 0), updated_at = ? WHERE business_date = ? "
                "AND product_key = ? AND product_name_snapshot = ?",
                {group.qty, group.amount, updatedAt, old.dates.businessDate, group.productId,
                 group.productName});
    }

    // The order stays in its day: that day's figures change by the difference.
    execute(statements,
            "INSERT OR IGNORE INTO daily_sales_summary (business_date, order_count, total_revenue, "
            "total_subtotal, total_tax, total_items, updated_at) VALUES (?, 0, 0, 0, 0, 0, ?)",
            {old.dates.businessDate, updatedAt});
    // Each figure moves by new minus old, and order_count stays the same because it is the same
    // order. An old total of 100 and a new total of 120 raise total_revenue by 20.
    execute(
        statements,
        "UPDATE daily_sales_summary SET total_revenue = MAX(total_revenue - ? + ?, 0), "
        "total_subtotal = MAX(total_subtotal - ? + ?, 0), total_tax = MAX(total_tax - ? + ?, 0), "
        "total_items = MAX(total_items - ? + ?, 0), updated_at = ? WHERE business_date = ?",
        {old.bill.totalAmount, bill.totalAmount, old.bill.subtotal, bill.subtotal,
         old.bill.taxAmount, bill.taxAmount, old.totalItems, totalItems, updatedAt,
         old.dates.businessDate});

    // The old lines are deleted before _insertLines reuses the ids orderId_0, orderId_1 and so on.
    execute(statements, "DELETE FROM sale_items WHERE order_id = ?", {orderId});
    // The new lines keep the order's original business date and created_at; updatedAt only stamps
    // the summaries.
    _insertLines(statements, orderId, items, snapshots, old.dates, updatedAt);
    // sync_version is set from the value read at the start plus one, not incremented in SQL. The
    // payment columns are replaced in full, so an edit with no payment clears them.
    execute(statements,
            "UPDATE sale_orders SET total_amount = ?, subtotal = ?, tax_enabled = ?, "
            "tax_percentage = ?, tax_amount = ?, tax_details_known = 1, total_items = ?, "
            "updated_at = ?, sync_version = ?, payment_method = ?, amount_received = ?, "
            "change_given = ? WHERE id = ?",
            QVariantList{bill.totalAmount, bill.subtotal, bill.taxEnabled ? 1 : 0,
                         bill.taxPercentage, bill.taxAmount, totalItems, updatedAt,
                         old.syncVersion + 1} +
                paymentValues(payment) + QVariantList{orderId});
    transaction.commit();
}

QList<OrderHistoryModel> SalesHelper::getOrderHistory()
{
    // The newest 100 orders, ordered by creation time in epoch milliseconds.
    SQLite::Statement query(
        _database->database(),
        "SELECT id, order_number, total_amount, total_items, created_at, subtotal, "
        "tax_enabled, tax_percentage, tax_amount, tax_details_known, payment_method, "
        "amount_received, change_given FROM sale_orders ORDER BY created_at_epoch_ms DESC LIMIT "
        "100");
    QList<OrderHistoryModel> orders;
    while (query.executeStep()) {
        orders.append(OrderMapper::orderFromRow(query));
    }
    return orders;
}

QList<OrderItemModel> SalesHelper::getOrderItems(const QString& orderId)
{
    // All lines of one order share created_at, so the id decides their order.
    SQLite::Statement query(_database->database(),
                            "SELECT product_id, product_name_snapshot, qty, unit_price, line_total "
                            "FROM sale_items WHERE order_id = ? ORDER BY created_at ASC, id ASC");
    sql::bind(query, 1, orderId);
    QList<OrderItemModel> items;
    while (query.executeStep()) {
        items.append(OrderMapper::itemFromRow(query));
    }
    return items;
}

void SalesHelper::clearOrderHistory()
{
    SQLite::Database& db = _database->database();
    // One transaction, so either every sales table is emptied or none is.
    SQLite::Transaction transaction(db);
    // Summaries first, then lines before the orders they belong to.
    db.exec("DELETE FROM product_sales_daily_summary");
    db.exec("DELETE FROM daily_sales_summary");
    db.exec("DELETE FROM sale_items");
    db.exec("DELETE FROM sale_orders");
    transaction.commit();
}

SalesSummaryModel SalesHelper::getSalesSummary(QDate date)
{
    SQLite::Statement query(
        _database->database(),
        "SELECT order_count, total_revenue, total_subtotal, total_tax, total_items "
        "FROM daily_sales_summary WHERE business_date = ? LIMIT 1");
    sql::bind(query, 1, timetext::businessDate(date));
    // No summary row for the date gives a default SalesSummaryModel.
    if (!query.executeStep()) {
        return {};
    }
    return SalesSummaryModel{.orderCount = query.getColumn(0).getInt64(),
                             .totalRevenue = query.getColumn(1).getDouble(),
                             .totalSubtotal = query.getColumn(2).getDouble(),
                             .totalTax = query.getColumn(3).getDouble(),
                             .totalItems = query.getColumn(4).getInt64()};
}

QList<TopSellingProductModel> SalesHelper::getTopSellingProducts(QDate date)
{
    // Groups the day's rows by key and name and keeps the top 10 by units sold, then by amount.
    SQLite::Statement query(_database->database(),
                            "SELECT product_name_snapshot AS name, SUM(qty_sold) AS orders, "
                            "SUM(total_sales) AS amount FROM product_sales_daily_summary "
                            "WHERE business_date = ? GROUP BY product_key, product_name_snapshot "
                            "ORDER BY orders DESC, amount DESC LIMIT 10");
    sql::bind(query, 1, timetext::businessDate(date));
    QList<TopSellingProductModel> products;
    while (query.executeStep()) {
        products.append({sql::text(query.getColumn(0)), query.getColumn(1).getInt64(),
                         query.getColumn(2).getDouble()});
    }
    return products;
}

QList<WeeklySalesDataModel> SalesHelper::getWeeklySalesChart(QDate date)
{
    constexpr int days = 4;
    // days includes the end date: for Mar 10 the start is Mar 7, and the bars run from Mar 7 to
    // Mar 10, oldest first. A day without a row shows 0.
    const QDate start = date.addDays(1 - days);
    SQLite::Statement query(_database->database(),
                            "SELECT business_date, total_revenue FROM daily_sales_summary "
                            "WHERE business_date BETWEEN ? AND ?");
    sql::bindAll(query, {timetext::businessDate(start), timetext::businessDate(date)});
    QHash<QString, double> revenueByDate;
    while (query.executeStep()) {
        revenueByDate.insert(sql::text(query.getColumn(0)), query.getColumn(1).getDouble());
    }
    QList<WeeklySalesDataModel> bars;
    for (int i = 0; i < days; ++i) {
        const QDate day = start.addDays(i);
        bars.append({_formatDayLabel(day), revenueByDate.value(timetext::businessDate(day), 0.0)});
    }
    return bars;
}

QString SalesHelper::_formatDayLabel(QDate day)
{
    static constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // month() runs from 1 to 12, so month() - 1 indexes the table; Mar 7 gives "7 Mar".
    return QStringLiteral("%1 %2").arg(day.day()).arg(QLatin1String(months.at(day.month() - 1)));
}
