/*
 * Chooses the code point drawn for a product. The schema default, values outside 1 to 0x10FFFF,
 * and code points the icon font at size 24 has no glyph for all fall back to the inventory box.
 */
#include "features/products/view/product_glyph.h"

#include "shared/models/product_model.h"

#include <QFontMetricsF>

namespace ProductGlyph {

int displayed(int storedCodePoint)
{
    if (storedCodePoint == ProductModel::defaultIconCodePoint || storedCodePoint <= 0 ||
        storedCodePoint > 0x10FFFF) {
        return newProductCodePoint;
    }
    const QFontMetricsF metrics(MaterialGlyph::font(24));
    return metrics.inFontUcs4(static_cast<uint>(storedCodePoint)) ? storedCodePoint
                                                                  : newProductCodePoint;
}

} // namespace ProductGlyph
