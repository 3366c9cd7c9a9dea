#pragma once

#include <QRectF>

#include <array>

// Column widths of the products table: "Product" 3 shares, "Category" 2, "Price" 1, "Stock" 1,
// "Barcode" 2, then a fixed cell for the row's two buttons. The header and every row use the
// same layout for the same width, so titles and cells line up.
struct ProductTableLayout {
    enum Column { product, category, price, stock, barcode, buttons, columnCount };

    static constexpr double buttonCellWidth = 100;
    static constexpr std::array<int, buttons> shares{3, 2, 1, 1, 2};

    // One share is (width - 100) / 9; a table too narrow for the button cell gets no share.
    static ProductTableLayout fromWidth(double width);

    std::array<double, columnCount> widths{};

    // The cell of `column` in a row whose content spans `row`.
    QRectF cell(Column column, const QRectF& row) const;
};
