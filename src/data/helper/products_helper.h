#pragma once

#include "shared/models/product_model.h"

#include <QList>

#include <memory>
#include <optional>

class AppDatabase;
class Clock;

namespace SQLite {
class Database;
}

// Reads and writes the catalogue's products. Every operation is one statement; failures throw
// (BusinessRuleError for a broken catalogue rule, SQLite::Exception for the database).
class ProductsHelper {
public:
    static constexpr int productListLimit = 500;

    ProductsHelper(std::shared_ptr<AppDatabase> database, std::shared_ptr<const Clock> clock);

    // Active products by name ignoring case, at most productListLimit.
    QList<ProductPtr> getProducts();
    // Active products whose name, category name or barcode contains the trimmed query. The query
    // is a LIKE pattern as typed: "%" and "_" act as wildcards. A blank query lists getProducts().
    QList<ProductPtr> searchProducts(const QString& query);
    // Active products whose barcode is exactly `barcode` (letter case counts), by name. Reads
    // through the barcode index: a scan never reads the catalogue.
    QList<ProductPtr> findByBarcode(const QString& barcode);

    ProductModel addProduct(const ProductModel& product);
    // Nothing when no active product has the id.
    std::optional<ProductModel> updateProduct(const ProductModel& product);
    // Soft delete; false when no active product has the id.
    bool deleteProduct(const QString& id);

private:
    QString _categoryIdByName(SQLite::Database& database, const QString& name);
    QString _timestamp() const;

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<const Clock> _clock;
};
