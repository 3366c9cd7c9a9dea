#include "data/helper/sales_export_helper.h"

#include "data/database/sql_values.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

SalesExportHelper::SalesExportHelper(SQLite::Database& database)
    : _database(database)
{
}

qint64 SalesExportHelper::lineCount(const QString& fromDate, const QString& toDate)
{
    SQLite::Statement count(_database,
                            "SELECT COUNT(*) FROM sale_items i INNER JOIN sale_orders o "
                            "ON o.id = i.order_id WHERE o.business_date BETWEEN ? AND ?");
    sql::bindAll(count, {fromDate, toDate});
    count.executeStep();
    return count.getColumn(0).getInt64();
}

void SalesExportHelper::forEachLine(const QString& fromDate, const QString& toDate,
                                    const std::function<void(const SoldLine&)>& visit)
{
    // Walks the orders along the order number's index, between the first and last number of the
    // range, so the lines come in order as read: sorting a year's million lines cost more than
    // the rest of reading them. The dates are still checked on each order ("+" keeps the planner
    // off their index, which would need that sort again).
    SQLite::Statement query(
        _database,
        "SELECT o.order_number, o.business_date, o.created_at, i.product_name_snapshot, "
        "i.category_name_snapshot, i.qty, i.unit_price, i.line_total, o.subtotal, o.tax_amount, "
        "o.total_amount FROM sale_orders o INNER JOIN sale_items i ON i.order_id = o.id "
        "WHERE o.order_number BETWEEN (SELECT min(order_number) FROM sale_orders "
        "WHERE business_date BETWEEN ?1 AND ?2) AND (SELECT max(order_number) FROM sale_orders "
        "WHERE business_date BETWEEN ?1 AND ?2) AND +o.business_date BETWEEN ?1 AND ?2 "
        "ORDER BY o.order_number, i.rowid");
    sql::bindAll(query, {fromDate, toDate});
    SoldLine line;
    while (query.executeStep()) {
        line.orderNumber = query.getColumn(0).getInt64();
        line.businessDate = sql::text(query.getColumn(1));
        line.createdAt = sql::text(query.getColumn(2));
        line.product = sql::text(query.getColumn(3));
        line.category = sql::optionalText(query.getColumn(4)).value_or(QString());
        line.quantity = query.getColumn(5).getInt64();
        line.unitPrice = query.getColumn(6).getDouble();
        line.lineTotal = query.getColumn(7).getDouble();
        line.orderSubtotal = query.getColumn(8).getDouble();
        line.orderTax = query.getColumn(9).getDouble();
        line.orderTotal = query.getColumn(10).getDouble();
        visit(line);
    }
}
