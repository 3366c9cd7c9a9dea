/*
 * Builds lookups over the catalogue's active products and categories, and keeps them current as an
 * import records rows. Products are indexed by trimmed barcode and by a name key, which is the
 * name trimmed and case-folded. _keysById keeps each product's current keys so that
 * rememberProduct can move the product. Categories map a name key to the first id seen with it.
 */
#include "features/data_transfer/domain/catalogue_index.h"

CatalogueIndex::CatalogueIndex(const QList<CatalogueTransferHelper::ActiveProduct>& products,
                               const QList<CatalogueTransferHelper::Category>& categories)
{
    for (const auto& product : products) {
        rememberProduct(product.id, CatalogueRow{.name = product.name, .barcode = product.barcode});
    }
    for (const auto& category : categories) {
        rememberCategory(category.id, category.name);
    }
}

QStringList CatalogueIndex::matches(const CatalogueRow& row) const
{
    // The barcode wins. A row with a barcode is matched only by that barcode, and an unknown
    // barcode gives an empty list without falling back to the name.
    const QString barcode = row.barcode.trimmed();
    if (!barcode.isEmpty()) {
        return _idsByBarcode.value(barcode);
    }
    return _idsByName.value(_key(row.name));
}

std::optional<QString> CatalogueIndex::categoryId(const QString& name) const
{
    const auto found = _categoryIds.constFind(_key(name));
    return found == _categoryIds.cend() ? std::nullopt : std::optional<QString>(*found);
}

void CatalogueIndex::_forget(const QString& id)
{
    const auto keys = _keysById.constFind(id);
    if (keys == _keysById.cend()) {
        return;
    }
    // removeOne leaves an empty list under the old key rather than erasing the key.
    _idsByName[keys->first].removeOne(id);
    if (!keys->second.isEmpty()) {
        _idsByBarcode[keys->second].removeOne(id);
    }
    _keysById.erase(keys);
}

void CatalogueIndex::rememberProduct(const QString& id, const CatalogueRow& row)
{
    // An update without a barcode keeps the product's own.
    QString barcode = row.barcode.trimmed();
    if (barcode.isEmpty()) {
        // For example, a product p1 with barcode "4001", updated by a row without a barcode, keeps
        // "4001".
        barcode = _keysById.value(id).second;
    }
    _forget(id);
    const QString nameKey = _key(row.name);
    _idsByName[nameKey].append(id);
    if (!barcode.isEmpty()) {
        _idsByBarcode[barcode].append(id);
    }
    _keysById.insert(id, {nameKey, barcode});
}

void CatalogueIndex::rememberCategory(const QString& id, const QString& name)
{
    const QString key = _key(name);
    // With duplicate names the first id wins, so later categories with the same name key do not
    // replace it.
    if (!_categoryIds.contains(key)) {
        _categoryIds.insert(key, id);
    }
}
