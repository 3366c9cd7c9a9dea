#pragma once

#include "data/database/sql_values.h"
#include "shared/models/product_model.h"

namespace SQLite {
class Statement;
}

// Maps between product records and rows of the products table.
class ProductMapper {
public:
    // The current row of a product query with the columns id, name, price, category, barcode,
    // stock, qty and icon_code_point.
    static ProductModel fromMap(const SQLite::Statement& row);

    // The columns of a new products row, in table order.
    static sql::ColumnValues toInsertMap(const QString& categoryId, const ProductModel& product,
                                         const QString& timestamp);

    // The barcode as stored: trimmed, or NULL when nothing is left.
    static QVariant nullableText(const QString& text);
    static qint64 storedStock(qint64 stock) { return stock < 0 ? 0 : stock; }
    static qint64 storedQty(qint64 qty) { return qty <= 0 ? 1 : qty; }
};
