/*
 * Builds the search field and the products top bar. The bar re-emits the field's textEdited and
 * the button's clicked as its own signals. textEdited fires only on user edits, never on setText,
 * so followQuery can set the text without sending the query back as searchEdited.
 */
#include "features/products/view/products_top_bar.h"

#include "shared/ui/material_glyph.h"
#include "shared/ui/app_colors.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {
// One size for the search glyph and the button icon.
constexpr int glyphSize = 20;
}

ProductSearchField::ProductSearchField(const QString& initialQuery, QWidget* parent)
    : QLineEdit(initialQuery, parent)
{
    const QString hint = QStringLiteral("Search products...");
    setObjectName(QStringLiteral("productSearchField"));
    setPlaceholderText(hint);
    // The placeholder hides once text is typed, but the accessible name stays.
    setAccessibleName(hint);
    // The glyph is a button to assistive technology: it needs a name.
    addAction(MaterialGlyph::icon(MaterialGlyph::search, AppColors::greyText, glyphSize),
              QLineEdit::LeadingPosition)
        ->setText(QStringLiteral("Search"));
}

void ProductSearchField::followQuery(const QString& previousQuery, const QString& currentQuery)
{
    // The query moving from "" to "milk" while the box already holds "milk" changes nothing.
    // Clearing it elsewhere, from "milk" to "" while the box holds "milk", sets the text to "".
    if (currentQuery != previousQuery && currentQuery != text()) {
        setText(currentQuery);
    }
}

ProductsTopBar::ProductsTopBar(const QString& initialQuery, QWidget* parent)
    : QWidget(parent)
    , _search(new ProductSearchField(initialQuery, this))
    , _addProduct(new QPushButton(QStringLiteral("Add Product"), this))
{
    setObjectName(QStringLiteral("productsTopBar"));
    _addProduct->setObjectName(QStringLiteral("addProductButton"));
    _addProduct->setAccessibleName(_addProduct->text());
    _addProduct->setIcon(MaterialGlyph::icon(MaterialGlyph::addBox, AppColors::surface, glyphSize));
    _addProduct->setIconSize(QSize(glyphSize, glyphSize));
    _addProduct->setCursor(Qt::PointingHandCursor);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Stretch 1 gives the field the free width, while the button keeps its own size.
    layout->addWidget(_search, 1);
    layout->addWidget(_addProduct);

    connect(_search, &QLineEdit::textEdited, this, &ProductsTopBar::searchEdited);
    connect(_addProduct, &QPushButton::clicked, this, &ProductsTopBar::addProductClicked);
}
