#pragma once

#include "shared/ui/product_list_model_base.h"

// The products on show, one row each. Rows give their whole text to screen readers; the tile
// draws from the product itself.
class ProductListModel final : public ProductListModelBase {
    Q_OBJECT

public:
    enum ScreenRole {
        // The code point of the glyph drawn for the product (see ProductGlyph).
        GlyphRole = FirstScreenRole,
    };

    explicit ProductListModel(QObject* parent = nullptr);

    // "₹ " and the price in its shortest form with at least one decimal: "₹ 25.0", "₹ 12.5".
    static QString priceText(double price);

private:
    QString _accessibleText(const ProductModel& product) const override;
    QVariant _screenData(const ProductModel& product, int role) const override;
};
