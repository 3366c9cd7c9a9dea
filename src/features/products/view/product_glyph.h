#pragma once

#include "shared/ui/material_glyph.h"

// The glyph that stands for a product on its row. Products store a code point of the Material
// Icons font.
namespace ProductGlyph {
// Given to new products: the inventory box, the glyph the navigation bar shows for Products.
inline constexpr int newProductCodePoint = static_cast<int>(MaterialGlyph::inventoryBox);

// The code point drawn for a stored one. The schema's default (57779) is "gps_fixed" in this
// font, a crosshair that says nothing about a product, and a code point the font lacks would
// draw nothing: both show the inventory box instead. The stored value is never changed.
int displayed(int storedCodePoint);
} // namespace ProductGlyph
