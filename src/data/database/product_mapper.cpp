/*
 * Converts between product rows and records. On the way in, a negative stock is stored as 0, a
 * quantity of 0 or less as 1, and a blank barcode as NULL. On the way out, NULL columns read back
 * with fallbacks.
 */
#include "data/database/product_mapper.h"

#include <SQLiteCpp/Statement.h>

ProductModel ProductMapper::fromMap(const SQLite::Statement& row)
{
    const SQLite::Column stock = row.getColumn("stock");
    const SQLite::Column qty = row.getColumn("qty");
    const SQLite::Column icon = row.getColumn("icon_code_point");
    ProductModel product;
    product.id = sql::text(row.getColumn("id"));
    product.name = sql::text(row.getColumn("name"));
    product.price = row.getColumn("price").getDouble();
    // A NULL category reads as Uncategorized.
    product.category =
        sql::optionalText(row.getColumn("category")).value_or(QStringLiteral("Uncategorized"));
    product.barcode = sql::optionalText(row.getColumn("barcode")).value_or(QString());
    // NULL stock reads as 0, but a stored negative stock is returned as read.
    product.stock = stock.isNull() ? 0 : stock.getInt64();
    // A NULL qty reads as 1, and a stored zero or negative one is raised to 1 by storedQty, e.g.
    // -3 becomes 1.
    product.qty = qty.isNull() ? 1 : storedQty(qty.getInt64());
    product.iconCodePoint =
        icon.isNull() ? ProductModel::defaultIconCodePoint : static_cast<int>(icon.getInt64());
    return product;
}

sql::ColumnValues ProductMapper::toInsertMap(const QString& categoryId, const ProductModel& product,
                                             const QString& timestamp)
{
    // The name is trimmed, but the id is stored as given. A new row is active, starts at
    // sync_version 0, and has equal created and updated times.
    return {
        {QStringLiteral("id"), product.id},
        {QStringLiteral("name"), product.name.trimmed()},
        {QStringLiteral("price"), product.price},
        {QStringLiteral("category_id"), categoryId},
        {QStringLiteral("barcode"), nullableText(product.barcode)},
        {QStringLiteral("stock"), storedStock(product.stock)},
        {QStringLiteral("qty"), storedQty(product.qty)},
        {QStringLiteral("icon_code_point"), product.iconCodePoint},
        {QStringLiteral("created_at"), timestamp},
        {QStringLiteral("updated_at"), timestamp},
        {QStringLiteral("is_active"), 1},
        {QStringLiteral("sync_version"), 0},
    };
}

QVariant ProductMapper::nullableText(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Blank text such as "  " becomes a null QVariant, so the column holds NULL rather than an
    // empty barcode.
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}
