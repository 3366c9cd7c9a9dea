/*
 * Builds each product row's screen-reader text from its name, price and stock, and holds the stock
 * wording and the low-stock test as statics that need no model.
 */
#include "features/home/view/product_grid_model.h"

#include "features/home/view/counter_text.h"

ProductGridModel::ProductGridModel(QObject* parent)
    : ProductListModelBase(parent)
{
}

QString ProductGridModel::_accessibleText(const ProductModel& product) const
{
    // For a product at stock 3 this reads name, then the price as CounterText::price formats it,
    // then "Stock: 3", joined by commas.
    return QStringLiteral("%1, %2, %3")
        .arg(product.name, CounterText::price(product.price), stockText(product.stock));
}

QString ProductGridModel::stockText(qint64 stock) { return QStringLiteral("Stock: %1").arg(stock); }

// Both bounds are inclusive: 1 and 5 are low, while 0, 6 and any negative stock are not.
bool ProductGridModel::isLowStock(qint64 stock) { return stock >= 1 && stock <= 5; }
