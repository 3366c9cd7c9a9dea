#include "features/products/view/product_list_model.h"

#include "features/products/view/product_glyph.h"
#include "shared/format/number_text.h"

ProductListModel::ProductListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void ProductListModel::setProducts(const QList<ProductPtr>& products)
{
    if (products == _products) {
        return;
    }
    beginResetModel();
    _products = products;
    endResetModel();
}

ProductPtr ProductListModel::productAt(const QModelIndex& index) const
{
    return checkIndex(index, CheckIndexOption::IndexIsValid) ? _products.at(index.row()) : nullptr;
}

int ProductListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(_products.size());
}

QVariant ProductListModel::data(const QModelIndex& index, int role) const
{
    const ProductPtr product = productAt(index);
    if (product == nullptr) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return product->name;
    case Qt::AccessibleTextRole: {
        QString text = QStringLiteral("%1, category %2, price %3, stock %4")
                           .arg(product->name, product->category, priceText(product->price))
                           .arg(product->stock);
        if (!product->barcode.isEmpty()) {
            text += QStringLiteral(", barcode ") + product->barcode;
        }
        return text;
    }
    case ProductRole:
        return QVariant::fromValue(product);
    case GlyphRole:
        return ProductGlyph::displayed(product->iconCodePoint);
    default:
        return {};
    }
}

QString ProductListModel::priceText(double price)
{
    return QStringLiteral("₹ ") + numbertext::shortestWithPoint(price);
}
