#pragma once

#include "shared/models/product_model.h"

#include <QAbstractListModel>
#include <QList>

// The counter's products on show, one card each. Rows give screen readers the card's text.
class ProductGridModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        // The ProductPtr of the row.
        ProductRole = Qt::UserRole + 1,
    };

    explicit ProductGridModel(QObject* parent = nullptr);

    // Shows `products`; the same list again (by identity) changes nothing.
    void setProducts(const QList<ProductPtr>& products);
    ProductPtr productAt(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static QString stockText(qint64 stock);
    // A stock worth warning about: some left, but 5 or fewer. None at all is not warned about.
    static bool isLowStock(qint64 stock);

private:
    QList<ProductPtr> _products;
};
