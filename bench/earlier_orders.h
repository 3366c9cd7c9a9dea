/*
 * Fills sale_orders with `count` generated orders and gives every stored order two sale_items
 * lines, all inside one transaction so the bulk insert commits once.
 */
#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <string>

// A shop's history: `count` orders a minute apart, with two lines each, written in one
// transaction.
inline void storeEarlierOrders(SQLite::Database& db, int count)
{
    SQLite::Transaction transaction(db);
    // The recursive CTE yields i = 1 to count. Order i gets id 'order-i', number i, totals 40 + i
    // % 500, and a time i minutes after the base epoch second. So i = 1 gives total 41 and
    // created_at_epoch_ms 1700000060000.
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(count) +
            ") "
            "INSERT INTO sale_orders (id, order_number, total_amount, subtotal, total_items, "
            "business_date, created_at, created_at_epoch_ms, updated_at) "
            "SELECT 'order-' || i, i, 40 + i % 500, 40 + i % 500, 3, "
            "date(1700000000 + i * 60, 'unixepoch'), "
            "strftime('%Y-%m-%dT%H:%M:%f', 1700000000 + i * 60, 'unixepoch'), "
            "(1700000000 + i * 60) * 1000, "
            "strftime('%Y-%m-%dT%H:%M:%f', 1700000000 + i * 60, 'unixepoch') FROM n");
    // Joins every row of sale_orders with k = 0 and k = 1, so this must run after the orders
    // exist. Order 'order-1' gets lines 'order-1_0' and 'order-1_1' with qty 1 and 2 and totals 10
    // and 20.
    db.exec(
        "INSERT INTO sale_items (id, order_id, product_name_snapshot, qty, unit_price, line_total, "
        "business_date, created_at) "
        "SELECT id || '_' || k, id, 'Masala Chai', 1 + k, 10, 10 * (1 + k), business_date, "
        "created_at "
        "FROM sale_orders, (SELECT 0 AS k UNION ALL SELECT 1)");
    // Without this commit, the Transaction's destructor rolls back both inserts.
    transaction.commit();
}
