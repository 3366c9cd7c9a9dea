#include "features/home/view/product_grid_model.h"

#include "features/home/view/counter_text.h"

ProductGridModel::ProductGridModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void ProductGridModel::setProducts(const QList<ProductPtr>& products)
{
    if (products == _products) {
        return;
    }
    beginResetModel();
    _products = products;
    endResetModel();
}

ProductPtr ProductGridModel::productAt(const QModelIndex& index) const
{
    return checkIndex(index, CheckIndexOption::IndexIsValid) ? _products.at(index.row()) : nullptr;
}

int ProductGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(_products.size());
}

QVariant ProductGridModel::data(const QModelIndex& index, int role) const
{
    const ProductPtr product = productAt(index);
    if (product == nullptr) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return product->name;
    case Qt::AccessibleTextRole:
        return QStringLiteral("%1, %2, %3")
            .arg(product->name, CounterText::price(product->price), stockText(product->stock));
    case ProductRole:
        return QVariant::fromValue(product);
    default:
        return {};
    }
}

QString ProductGridModel::stockText(qint64 stock) { return QStringLiteral("Stock: %1").arg(stock); }

bool ProductGridModel::isLowStock(qint64 stock) { return stock >= 1 && stock <= 5; }
