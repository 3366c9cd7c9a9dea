#pragma once

#include <QString>

#include <functional>

namespace SQLite {
class Database;
}

// One order line with its order's figures, as a sales export writes it.
struct SoldLine {
    qint64 orderNumber = 0;
    QString businessDate;
    // The order's local time, "2025-03-07T14:05:09.123".
    QString createdAt;
    QString product;
    QString category;
    qint64 quantity = 0;
    double unitPrice = 0;
    double lineTotal = 0;
    double orderSubtotal = 0;
    double orderTax = 0;
    double orderTotal = 0;
};

// Reads the order lines of a range of business dates (inclusive, "2025-03-07"), on the
// connection the caller gives. Failures throw SQLite::Exception.
class SalesExportHelper {
public:
    explicit SalesExportHelper(SQLite::Database& database);

    qint64 lineCount(const QString& fromDate, const QString& toDate);
    // By order number, then the lines in the order they were rung up.
    void forEachLine(const QString& fromDate, const QString& toDate,
                     const std::function<void(const SoldLine&)>& visit);

private:
    SQLite::Database& _database;
};
