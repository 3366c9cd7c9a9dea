#pragma once

#include "shared/models/product_model.h"

#include <QAbstractListModel>
#include <QList>

// The products on show, one row each. Rows give their whole text to screen readers; the tile
// draws from the product itself.
class ProductListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        // The ProductPtr of the row.
        ProductRole = Qt::UserRole + 1,
        // The code point of the glyph drawn for the product (see ProductGlyph).
        GlyphRole,
    };

    explicit ProductListModel(QObject* parent = nullptr);

    // Shows `products`; the same list again (by identity) changes nothing.
    void setProducts(const QList<ProductPtr>& products);
    ProductPtr productAt(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // "₹ " and the price in its shortest form with at least one decimal: "₹ 25.0", "₹ 12.5".
    static QString priceText(double price);

private:
    QList<ProductPtr> _products;
};
