#pragma once

#include "shared/models/catalogue_row.h"

#include <QList>
#include <QString>

#include <memory>

class Clock;

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

// The catalogue as a file import reads and writes it, on the connection the caller gives: the
// screen runs an import on a worker thread with a connection of its own. Failures throw
// SQLite::Exception.
class CatalogueTransferHelper {
public:
    struct ActiveProduct {
        QString id;
        QString name;
        QString barcode;
    };
    struct Category {
        QString id;
        QString name;
    };

    CatalogueTransferHelper(SQLite::Database& database, const Clock& clock);
    ~CatalogueTransferHelper();

    QList<ActiveProduct> activeProducts();
    QList<Category> categories();

    // Returns the new category's id.
    QString addCategory(const QString& name);
    // Returns the new product's id. A row without stock starts with none.
    QString addProduct(const CatalogueRow& row, const QString& categoryId);
    // An active product's name, price and category; its stock and barcode only when the row has
    // them.
    void updateProduct(const QString& id, const CatalogueRow& row, const QString& categoryId);

private:
    // Ids follow the clock's microseconds, each above every id in the catalogue.
    QString _nextId();
    QString _timestamp() const;

    SQLite::Database& _database;
    const Clock& _clock;
    qint64 _lastId = 0;
    std::unique_ptr<SQLite::Statement> _insertProduct;
    std::unique_ptr<SQLite::Statement> _updateProduct;
};
