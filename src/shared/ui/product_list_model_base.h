#pragma once

#include "shared/models/product_model.h"

#include <QAbstractListModel>
#include <QList>

// Products on show, one row each, for the screens that list them. Rows give the product itself
// (ProductRole) and their whole text for screen readers, which each screen words its own way.
class ProductListModelBase : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        // The ProductPtr of the row.
        ProductRole = Qt::UserRole + 1,
        // First role free for a screen's own use.
        FirstScreenRole,
    };

    // Shows `products`; the same list again (by identity) changes nothing.
    void setProducts(const QList<ProductPtr>& products);
    ProductPtr productAt(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    explicit ProductListModelBase(QObject* parent = nullptr);

    virtual QString _accessibleText(const ProductModel& product) const = 0;
    // Roles of the screen's own; nothing by default.
    virtual QVariant _screenData(const ProductModel& /*product*/, int /*role*/) const { return {}; }

private:
    QList<ProductPtr> _products;
};
