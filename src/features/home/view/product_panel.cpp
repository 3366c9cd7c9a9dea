/*
 * Builds the counter's left side once, and afterwards changes it only through render. The panel
 * has a top bar (title chip, search field and icon buttons), the category chips, and a stack
 * holding the product grid as page 0 and a "No products found" label as page 1. The panel keeps no
 * data of its own beyond its widgets. It forwards every user action as one of its signals and
 * shows whatever PosState it is given, so nothing on screen changes until render is called again.
 */
#include "features/home/view/product_panel.h"

#include "features/home/bloc/pos_state.h"
#include "features/home/view/category_chips.h"
#include "features/home/view/counter_text.h"
#include "features/home/view/product_grid_model.h"
#include "features/home/view/product_grid_view.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// Glyphs are 22 pixels inside 48-pixel controls, so the title chip and every top-bar button share
// one height.
constexpr int glyphSize = 22;
constexpr int topBarControlHeight = 48;
// Material Icons "payments".
constexpr char32_t cashGlyph = 0xEF63;

// Makes a fixed 48-by-48 glyph button. The tooltip doubles as the accessible name because the
// button shows no text of its own.
QToolButton* iconButton(char32_t glyph, const QString& tooltip, const QString& objectName,
                        QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(MaterialGlyph::icon(glyph, AppColors::primary, glyphSize));
    button->setIconSize(QSize(glyphSize, glyphSize));
    button->setFixedSize(topBarControlHeight, topBarControlHeight);
    // The primary colour, %3, marks both hover and focus; focus also thickens the border from 1 to
    // 2 pixels.
    button->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: 1px solid %2;"
                       " border-radius: 14px; }"
                       "QToolButton:hover { border-color: %3; }"
                       "QToolButton:focus { border: 2px solid %3; }")
            .arg(AppColors::surface.name(), AppColors::outline.name(), AppColors::primary.name()));
    return button;
}

// A pill with the point-of-sale glyph and the program's name.
QWidget* titleChip(QWidget* parent)
{
    auto* chip = new QFrame(parent);
    chip->setObjectName(QStringLiteral("counterTitleChip"));
    chip->setFixedHeight(topBarControlHeight);
    const QColor& tint = AppColors::primary;
    // The primary colour goes in as separate red, green and blue numbers at 10% alpha, so the chip
    // is only a faint wash of it.
    chip->setStyleSheet(
        QStringLiteral("QFrame#counterTitleChip { background: rgba(%1, %2, %3, 10%);"
                       " border-radius: 14px; }")
            .arg(tint.red())
            .arg(tint.green())
            .arg(tint.blue()));
    auto* glyph = new QLabel(chip);
    glyph->setPixmap(MaterialGlyph::icon(CounterGlyph::pointOfSale, AppColors::primary, glyphSize)
                         .pixmap(glyphSize, glyphSize));
    auto* title = new QLabel(QStringLiteral("Tillora"), chip);
    FontPalette::apply(title, {FontPalette::h18w600(parent).font, AppColors::primary});
    auto* layout = new QHBoxLayout(chip);
    // The right margin is 2 pixels wider than the left, balancing the glyph against the end of the
    // title text.
    layout->setContentsMargins(14, 0, 16, 0);
    layout->setSpacing(8);
    layout->addWidget(glyph);
    layout->addWidget(title);
    return chip;
}

} // namespace

// Members are initialised in the header's declaration order: chips, model, products, grid. That
// order lets _grid be built on an existing _model and inside an existing _products.
ProductPanel::ProductPanel(QWidget* parent)
    : QWidget(parent)
    , _chips(new CategoryChips(this))
    , _model(new ProductGridModel(this))
    , _products(new QStackedWidget(this))
    , _grid(new ProductGridView(_model, _products))
{
    setObjectName(QStringLiteral("productPanel"));

    // Every part is made inside the widget that holds it: moved in afterwards, it would be
    // styled again with all it holds.
    auto* empty = new QLabel(QStringLiteral("No products found"), _products);
    empty->setObjectName(QStringLiteral("noProductsFound"));
    empty->setAlignment(Qt::AlignCenter);
    FontPalette::apply(empty, FontPalette::label14(this));
    // Adding the grid first makes it page 0 and the label page 1, which are the indexes render
    // switches between.
    _products->addWidget(_grid);
    _products->addWidget(empty);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(_buildTopBar());
    layout->addWidget(_chips);
    // Stretch 1 gives the stack all spare height; the top bar and the chips keep their natural
    // heights.
    layout->addWidget(_products, 1);

    // Signal-to-signal connections pass the chip index and product id on unchanged.
    connect(_chips, &CategoryChips::chipTapped, this, &ProductPanel::categoryTapped);
    connect(_grid, &ProductGridView::productTapped, this, &ProductPanel::productTapped);
}

// The panel does no filtering itself. It hands each edit out through searchEdited and shows
// whatever filteredProducts the next render brings.
QWidget* ProductPanel::_buildTopBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("counterTopBar"));
    const QString hint = QStringLiteral("Search products...");
    auto* search = new QLineEdit(bar);
    search->setObjectName(QStringLiteral("counterSearchField"));
    search->setPlaceholderText(hint);
    search->setAccessibleName(hint);
    search->setClearButtonEnabled(true);
    // The glyph is a button to assistive technology: it needs a name.
    search
        ->addAction(MaterialGlyph::icon(MaterialGlyph::search, AppColors::greyText, 20),
                    QLineEdit::LeadingPosition)
        ->setText(QStringLiteral("Search"));
    // Fires on every keystroke, including the clear button emptying the field.
    connect(search, &QLineEdit::textChanged, this, &ProductPanel::searchEdited);
    // Enter is reported separately with the full text, so a listener can treat a submitted search
    // differently from an edit in progress.
    connect(search, &QLineEdit::returnPressed, this,
            [this, search] { emit searchSubmitted(search->text()); });

    QToolButton* barcode = iconButton(CounterGlyph::barcodeScanner, QStringLiteral("Barcode"),
                                      QStringLiteral("barcodeButton"), bar);
    connect(barcode, &QToolButton::clicked, this, &ProductPanel::barcodeClicked);
    QToolButton* settings = iconButton(CounterGlyph::settings, QStringLiteral("Settings"),
                                       QStringLiteral("settingsButton"), bar);
    connect(settings, &QToolButton::clicked, this, &ProductPanel::settingsClicked);

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(titleChip(bar));
    // The search field alone has stretch, so it absorbs width changes, including the drawer button
    // appearing or hiding.
    layout->addWidget(search, 1);
    layout->addWidget(_buildOpenDrawerButton(bar));
    layout->addWidget(barcode);
    layout->addWidget(settings);
    return bar;
}

// Reuses iconButton's look but lets the button grow to fit its text. It starts hidden and is
// stored in _openDrawer so render can show it.
QWidget* ProductPanel::_buildOpenDrawerButton(QWidget* bar)
{
    const QString text = QStringLiteral("Open Drawer");
    QToolButton* button = iconButton(cashGlyph, text, QStringLiteral("openDrawerButton"), bar);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // setFixedSize had pinned both minimum and maximum. These two lines free the width again,
    // while the Fixed vertical policy keeps the 48-pixel height.
    button->setMinimumWidth(0);
    button->setMaximumWidth(QWIDGETSIZE_MAX);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Appending keeps the base rules; the later QToolButton rule adds the padding and text colour
    // on top of them.
    button->setStyleSheet(button->styleSheet() +
                          QStringLiteral("QToolButton { padding: 0 12px; color: %1; }")
                              .arg(AppColors::primary.name()));
    // Stays hidden until render reports a cash drawer.
    button->hide();
    connect(button, &QToolButton::clicked, this, &ProductPanel::openDrawerClicked);
    _openDrawer = button;
    return button;
}

void ProductPanel::render(const PosState& state)
{
    // _openDrawer is set during construction, so render can be called at any time after the
    // constructor.
    _openDrawer->setVisible(state.hasCashDrawer);
    _chips->setChips(state.categories, state.selectedCategoryIndex);
    _model->setProducts(state.filteredProducts);
    // Only the empty status shows the label; every other status shows the grid with whatever
    // products were passed in.
    _products->setCurrentIndex(state.status == ApiFetchStatus::empty ? 1 : 0);
}
