/*
 * Supplies the products model's per-row extras: one screen-reader sentence for each product, and
 * the glyph code point for GlyphRole. It also holds the rupee price text that the tile painter
 * shares.
 */
#include "features/products/view/product_list_model.h"

#include "features/products/view/product_glyph.h"
#include "shared/format/number_text.h"

ProductListModel::ProductListModel(QObject* parent)
    : ProductListModelBase(parent)
{
}

QString ProductListModel::_accessibleText(const ProductModel& product) const
{
    // For example "Tea, category Drinks, price ₹ 25.0, stock 4"; the barcode part is added only
    // when a barcode is set.
    QString text = QStringLiteral("%1, category %2, price %3, stock %4")
                       .arg(product.name, product.category, priceText(product.price))
                       .arg(product.stock);
    if (!product.barcode.isEmpty()) {
        text += QStringLiteral(", barcode ") + product.barcode;
    }
    return text;
}

QVariant ProductListModel::_screenData(const ProductModel& product, int role) const
{
    // Any screen role other than GlyphRole gives an empty QVariant.
    return role == GlyphRole ? QVariant(ProductGlyph::displayed(product.iconCodePoint)) : QVariant();
}

QString ProductListModel::priceText(double price)
{
    return QStringLiteral("₹ ") + numbertext::shortestWithPoint(price);
}
