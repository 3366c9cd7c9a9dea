/*
 * A flat list model over ProductPtr values. setProducts resets the whole model. data answers the
 * display, accessible and product roles itself, and passes every other role to the subclass's
 * _screenData.
 */
#include "shared/ui/product_list_model_base.h"

ProductListModelBase::ProductListModelBase(QObject* parent)
    : QAbstractListModel(parent)
{
}

void ProductListModelBase::setProducts(const QList<ProductPtr>& products)
{
    // QList equality compares the pointers element by element. The same products in the same order
    // skip the reset, so views keep their selection and scroll.
    if (products == _products) {
        return;
    }
    beginResetModel();
    _products = products;
    endResetModel();
}

ProductPtr ProductListModelBase::productAt(const QModelIndex& index) const
{
    // checkIndex fails for an invalid index or a row past the list, so such an index gives nullptr
    // and nothing is read.
    return checkIndex(index, CheckIndexOption::IndexIsValid) ? _products.at(index.row()) : nullptr;
}

int ProductListModelBase::rowCount(const QModelIndex& parent) const
{
    // A flat list has no children: any valid parent gets zero rows.
    return parent.isValid() ? 0 : static_cast<int>(_products.size());
}

QVariant ProductListModelBase::data(const QModelIndex& index, int role) const
{
    const ProductPtr product = productAt(index);
    if (product == nullptr) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return product->name;
    case Qt::AccessibleTextRole:
        return _accessibleText(*product);
    case ProductRole:
        return QVariant::fromValue(product);
    default:
        return _screenData(*product, role);
    }
}
