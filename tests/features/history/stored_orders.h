#pragma once

// Orders written straight into a test database, as the counter stores them, so the history can be
// tried on exact figures (a line total that is not price times quantity, old orders without tax
// details) without going through a sale.

#include "data/database/sql_values.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <optional>

namespace historytest {

struct StoredLine {
    QString name;
    qint64 qty = 1;
    double unitPrice = 0;
    double lineTotal = 0;
    std::optional<QString> productId;
};

struct StoredOrder {
    qint64 number = 1;
    // Local time as stored: "2025-03-07T21:45:00.000".
    QString createdAt = QStringLiteral("2025-03-07T21:45:00.000");
    double total = 0;
    double subtotal = 0;
    bool taxEnabled = false;
    double taxPercentage = 0;
    double taxAmount = 0;
    bool taxDetailsKnown = true;
    QList<StoredLine> lines;
};

inline QString orderId(qint64 number) { return QStringLiteral("order-%1").arg(number); }

// Stores the order and its lines; gives the order's id.
inline QString storeOrder(SQLite::Database& db, const StoredOrder& order)
{
    const QString id = orderId(order.number);
    const QString businessDate = order.createdAt.left(10);
    const qint64 epochMs =
        QDateTime::fromString(order.createdAt, Qt::ISODateWithMs).toMSecsSinceEpoch();
    SQLite::Statement insertOrder(
        db,
        "INSERT INTO sale_orders (id, order_number, total_amount, subtotal, tax_enabled, "
        "tax_percentage, tax_amount, tax_details_known, total_items, business_date, created_at, "
        "created_at_epoch_ms, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    qint64 units = 0;
    for (const StoredLine& line : order.lines) {
        units += line.qty;
    }
    sql::bindAll(insertOrder,
                 {id, order.number, order.total, order.subtotal, order.taxEnabled ? 1 : 0,
                  order.taxPercentage, order.taxAmount, order.taxDetailsKnown ? 1 : 0, units,
                  businessDate, order.createdAt, epochMs, order.createdAt});
    insertOrder.exec();
    for (qsizetype index = 0; index < order.lines.size(); ++index) {
        const StoredLine& line = order.lines.at(index);
        SQLite::Statement insertLine(
            db, "INSERT INTO sale_items (id, order_id, product_id, product_name_snapshot, qty, "
                "unit_price, line_total, business_date, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, "
                "?, ?)");
        sql::bindAll(insertLine,
                     {QStringLiteral("%1_%2").arg(id).arg(index), id,
                      line.productId ? QVariant(*line.productId) : QVariant(), line.name, line.qty,
                      line.unitPrice, line.lineTotal, businessDate, order.createdAt});
        insertLine.exec();
    }
    return id;
}

} // namespace historytest
