#pragma once

#include "data/helper/catalogue_transfer_helper.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The active products and the categories of the catalogue, looked up as an import needs them:
// a product by its barcode, or by its name ignoring case, and a category by its name ignoring
// case. Kept current as the import adds and changes rows, so later rows of the same file see
// earlier ones.
class CatalogueIndex {
public:

    CatalogueIndex(const QList<CatalogueTransferHelper::ActiveProduct>& products,
                   const QList<CatalogueTransferHelper::Category>& categories);

    // By the barcode when the row has one, else by the name. The ids of every match.
    QStringList matches(const CatalogueRow& row) const;
    std::optional<QString> categoryId(const QString& name) const;

    void rememberProduct(const QString& id, const CatalogueRow& row);
    void rememberCategory(const QString& id, const QString& name);

private:
    static QString _key(const QString& text) { return text.trimmed().toCaseFolded(); }
    void _forget(const QString& id);

    QHash<QString, QStringList> _idsByBarcode;
    QHash<QString, QStringList> _idsByName;
    // Each product's name key and barcode, to move it when a row changes them.
    QHash<QString, std::pair<QString, QString>> _keysById;
    QHash<QString, QString> _categoryIds;
};
