/*
 * Inserts one sale straight through SQL, writing the order row, its two item rows and its share of
 * both daily summary tables. All four writes happen inside one transaction, so the helper's writes
 * either all land or none do. Calls with different numbers on the same date add up in the
 * summaries rather than adding rows there.
 */
#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <string>

// Writes sale number `number` on `date` as recording a sale does: the order, two lines of tea at
// 10 and both daily summaries, in one transaction.
inline void writeSale(SQLite::Database& db, int number, const std::string& date = "2025-03-07")
{
    // If anything throws before commit, the transaction is rolled back when this object is
    // destroyed, so a half-written sale never remains.
    SQLite::Transaction transaction(db);
    // Number 3 gives the order id "o3" and the item ids "o3_0" and "o3_1".
    const std::string id = "o" + std::to_string(number);
    SQLite::Statement order(db, "INSERT INTO sale_orders (id, order_number, total_amount, "
                                "total_items, business_date, created_at, created_at_epoch_ms, "
                                "updated_at) VALUES (?, ?, 20, 2, ?, ?, ?, 't')");
    order.bind(1, id);
    order.bind(2, number);
    order.bind(3, date);
    order.bind(4, date + "T10:00:00.000");
    // The sale number doubles as its epoch milliseconds, so sales order by number when sorted by
    // that column.
    order.bind(5, number);
    order.exec();
    SQLite::Statement line(db, "INSERT INTO sale_items (id, order_id, product_name_snapshot, qty, "
                               "unit_price, line_total, business_date, created_at) "
                               "VALUES (?, ?, 'Tea', 1, 10, 10, ?, 't')");
    for (const char* suffix : {"_0", "_1"}) {
        line.bind(1, id + suffix);
        line.bind(2, id);
        line.bind(3, date);
        line.exec();
        // Resetting lets the same prepared statement run again for the second line; both
        // parameters are bound afresh each time.
        line.reset();
    }
    // The first sale of a date inserts count 1, revenue 20 and items 2; each later one adds 1, 20
    // and 2, so three sales give 3, 60 and 6, with tax staying 0.
    SQLite::Statement day(db, "INSERT INTO daily_sales_summary (business_date, order_count, "
                              "total_revenue, total_subtotal, total_tax, total_items, updated_at) "
                              "VALUES (?, 1, 20, 20, 0, 2, 't') ON CONFLICT (business_date) DO "
                              "UPDATE SET order_count = order_count + 1, total_revenue = "
                              "total_revenue + 20, total_subtotal = total_subtotal + 20, "
                              "total_items = total_items + 2");
    day.bind(1, date);
    day.exec();
    // Every sale uses the same key and name, so all of a date's sales land on one row: two sales
    // give quantity 4 and sales 40.
    SQLite::Statement product(
        db, "INSERT INTO product_sales_daily_summary (business_date, product_key, "
            "product_name_snapshot, qty_sold, total_sales, updated_at) VALUES (?, 'legacy:tea', "
            "'Tea', 2, 20, 't') ON CONFLICT (business_date, product_key, product_name_snapshot) "
            "DO UPDATE SET qty_sold = qty_sold + 2, total_sales = total_sales + 20");
    product.bind(1, date);
    product.exec();
    transaction.commit();
}
