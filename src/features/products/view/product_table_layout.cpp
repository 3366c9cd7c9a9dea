/*
 * Splits a width into columns. The buttons column gets a fixed buttonCellWidth, and the rest is
 * shared among the earlier columns in proportion to their shares. cell() places a column after the
 * widths of those before it.
 */
#include "features/products/view/product_table_layout.h"

#include <algorithm>
#include <numeric>

ProductTableLayout ProductTableLayout::fromWidth(double width)
{
    const int totalShares = std::accumulate(shares.begin(), shares.end(), 0);
    // A width smaller than the buttons cell clamps to 0, which leaves the text columns zero wide.
    const double share = std::max(0.0, (width - buttonCellWidth) / totalShares);
    ProductTableLayout layout;
    for (int column = 0; column < buttons; ++column) {
        layout.widths.at(column) = shares.at(column) * share;
    }
    layout.widths.at(buttons) = buttonCellWidth;
    return layout;
}

QRectF ProductTableLayout::cell(Column column, const QRectF& row) const
{
    const double left = std::accumulate(widths.begin(), widths.begin() + column, row.left());
    return {left, row.top(), widths.at(column), row.height()};
}
