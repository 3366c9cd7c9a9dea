/*
 * Sets up the centred "No products found" label in the palette's body14 style, with an object name
 * so it can be found.
 */
#include "features/products/view/empty_product_widget.h"

#include "shared/ui/font_palette.h"

EmptyProductWidget::EmptyProductWidget(QWidget* parent)
    : QLabel(QStringLiteral("No products found"), parent)
{
    setObjectName(QStringLiteral("emptyProductWidget"));
    setAlignment(Qt::AlignCenter);
    FontPalette::apply(this, FontPalette::body14(this));
}
