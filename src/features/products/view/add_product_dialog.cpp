/*
 * Builds and runs the product form. The constructor lays out the text fields, each followed by a
 * hidden error label, then a category drop-down, a barcode field fed by scans, and Cancel and
 * Save/Update buttons; in edit mode it then fills the fields from the edited product. Save calls
 * _validated, which marks every failing field at once and returns a record only when all of them
 * pass. _save then accepts at once or, when the barcode check says the barcode is taken, asks
 * first. The record is stored in _saved before accept() so the caller can read it afterwards.
 */
#include "features/products/view/add_product_dialog.h"

#include "shared/ui/dialog_parts.h"
#include "features/products/domain/product_rules.h"
#include "features/products/view/product_glyph.h"
#include "shared/format/number_text.h"
#include "shared/time/clock.h"
#include "shared/time/time_text.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/app_theme.h"
#include "shared/ui/barcode_scan_listener.h"
#include "shared/ui/confirm_dialog.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/show_app_dialog.h"

#include <QComboBox>
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A whole number with an optional sign; "2.5", "1e3" and "" are not.
std::optional<qint64> parseWholeNumber(const QString& text)
{
    // toLongLong fails on empty text, decimals, exponents and values beyond qint64, and any
    // failure gives nullopt.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

AddProductDialog::AddProductDialog(const QList<CategoryPtr>& categories,
                                   std::optional<ProductModel> editing, QWidget* parent)
    : QDialog(parent)
    , _categories(categories)
    , _editing(std::move(editing))
    , _fields(new QVBoxLayout)
{
    // Chosen once and used both as the window title and as the heading drawn in the dialog.
    const QString title = _editing ? QStringLiteral("Edit Product") : QStringLiteral("Add Product");
    setObjectName(QStringLiteral("addProductDialog"));
    setWindowTitle(title);
    setFixedWidth(width);

    _fields->setSpacing(4);
    // The order of these calls is the visual order: each error label lands directly under the
    // field it belongs to.
    _name = _addField(QStringLiteral("Product name"), QStringLiteral("productNameField"));
    _nameError =
        _addError(QStringLiteral("Enter product name"), QStringLiteral("productNameError"));
    _price = _addField(QStringLiteral("Price"), QStringLiteral("productPriceField"));
    _price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _priceError =
        _addError(QStringLiteral("Enter valid price"), QStringLiteral("productPriceError"));
    _stock = _addField(QStringLiteral("Stock Qty (optional)"), QStringLiteral("productStockField"));
    _stock->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _stockError =
        _addError(QStringLiteral("Enter valid quantity"), QStringLiteral("productStockError"));

    // The drop-down does not go through _addField, so it adds its own 8-pixel spacing before
    // joining _fields.
    _category = new QComboBox(this);
    _category->setObjectName(QStringLiteral("productCategoryField"));
    // A drop-down's accessible name is its current text; the description says what it is for.
    _category->setAccessibleDescription(QStringLiteral("Category"));
    _category->setPlaceholderText(QStringLiteral("Category"));
    for (const CategoryPtr& category : _categories) {
        _category->addItem(category->name);
    }
    // No category starts out chosen, so the placeholder shows and validation fails until the user
    // picks one or _fill finds a match.
    _category->setCurrentIndex(-1);
    _fields->addSpacing(8);
    _fields->addWidget(_category);
    _categoryError =
        _addError(QStringLiteral("Select category"), QStringLiteral("productCategoryError"));

    _barcode =
        _addField(QStringLiteral("Barcode (optional)"), QStringLiteral("productBarcodeField"));
    // The scanner's Enter must not save the form half filled in.
    auto* scans = new BarcodeScanListener(
        [this](QWidget* receiver) { return receiver == _barcode; }, this);
    // A scan replaces the barcode field's whole text rather than adding to it.
    connect(scans, &BarcodeScanListener::scanned, _barcode, &QLineEdit::setText);

    QPushButton* cancel = DialogParts::textButton(
        QStringLiteral("Cancel"), QStringLiteral("productDialogCancelButton"), this);
    QPushButton* save =
        DialogParts::actionButton(_editing ? QStringLiteral("Update") : QStringLiteral("Save"),
                                  QStringLiteral("productDialogSaveButton"), false, this);
    // Enter pressed in any field presses Save.
    save->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &AddProductDialog::_save);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(DialogParts::title(title, this));
    layout->addLayout(_fields);
    layout->addLayout(DialogParts::answerRow(cancel, save));

    // Filling runs only after every widget exists, because _fill writes into all of them.
    if (_editing) {
        _fill(*_editing);
    }
    _name->setFocus();
}

QLineEdit* AddProductDialog::_addField(const QString& hint, const QString& objectName)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(objectName);
    field->setPlaceholderText(hint);
    field->setAccessibleName(hint);
    // Spacing goes only between items, so the first field gets none; spacer items also count
    // toward count().
    if (_fields->count() > 0) {
        _fields->addSpacing(8);
    }
    _fields->addWidget(field);
    return field;
}

QLabel* AddProductDialog::_addError(const QString& message, const QString& objectName)
{
    auto* error = new QLabel(message, this);
    error->setObjectName(objectName);
    FontPalette::apply(error, {FontPalette::body12(this).font, AppColors::error});
    // Error labels start hidden; the check in _validated shows and hides them.
    error->hide();
    _fields->addWidget(error);
    return error;
}

void AddProductDialog::_fill(const ProductModel& product)
{
    _name->setText(product.name);
    // The price is shown with at least one decimal, for example 25 becomes "25.0".
    _price->setText(numbertext::shortestWithPoint(product.price));
    _stock->setText(QString::number(product.stock));
    _barcode->setText(product.barcode);
    // Letter case counts: a category renamed in another case leaves the choice to the user.
    for (int index = 0; index < _categories.size(); ++index) {
        // Only the first exact name match is used; when nothing matches, the index stays at -1 and
        // the user has to choose again.
        if (_categories.at(index)->name == product.category) {
            _category->setCurrentIndex(index);
            break;
        }
    }
}

void AddProductDialog::_save()
{
    const std::optional<ProductModel> product = _validated();
    if (!product) {
        return;
    }
    // With no barcode check set, saving never asks about duplicates.
    if (_barcodeTaken && _barcodeTaken(*product)) {
        _confirmDuplicateBarcode(*product);
        return;
    }
    _saved = product;
    accept();
}

void AddProductDialog::_confirmDuplicateBarcode(const ProductModel& product)
{
    auto* question = new ConfirmDialog({QStringLiteral("Duplicate Barcode"),
                                        QStringLiteral("Another product has this barcode. Save anyway?"),
                                        QStringLiteral("No"), QStringLiteral("Save Anyway")},
                                       Qt::PlainText, false, this);
    // The record is captured by value because the answer arrives after _save has returned. Any
    // answer other than Accepted leaves the form open with its fields as they were.
    QCoro::connect(showAppDialog(question), this, [this, product](std::optional<int> answer) {
        if (answer == QDialog::Accepted) {
            _saved = product;
            accept();
        }
    });
}

std::optional<ProductModel> AddProductDialog::_validated()
{
    const QString name = _name->text().trimmed();
    // An empty optional here fails the price check below.
    const std::optional<double> price = numbertext::parseFinite(_price->text());
    const QString stockText = _stock->text().trimmed();
    const std::optional<qint64> typedStock = parseWholeNumber(stockText);
    const int categoryIndex = _category->currentIndex();

    // Shows the error and marks the field invalid on failure, and clears both on success, so a
    // fixed field loses its old error.
    const auto check = [](QWidget* input, QLabel* error, bool passes) {
        error->setVisible(!passes);
        AppTheme::setInvalid(input, !passes);
        return passes;
    };
    // The checks use &= rather than && so every check runs and all failing fields are marked in
    // one save.
    bool valid = check(_name, _nameError, !name.isEmpty());
    const bool priceTooLarge = price && *price > productrules::largestPrice;
    // The limit message appears only for a price that parsed but is too large: 2e9 shows "Price
    // must be at most 1000000000", while 0, -5 or "abc" show "Enter valid price".
    _priceError->setText(priceTooLarge ? QStringLiteral("Price must be at most 1000000000")
                                       : QStringLiteral("Enter valid price"));
    valid &= check(_price, _priceError, price && productrules::isPriceInRange(*price));
    // An empty stock field passes; any other text must be a whole number.
    valid &= check(_stock, _stockError, stockText.isEmpty() || typedStock);
    valid &= check(_category, _categoryError, categoryIndex >= 0);
    if (!valid) {
        return std::nullopt;
    }

    ProductModel product;
    if (_editing) {
        // Editing starts from the whole old record, so its id, qty, glyph and any other fields
        // survive the save.
        product = *_editing;
    } else {
        // A new product gets an id from the current time in microseconds, stock 0, qty 1 and the
        // inventory box glyph.
        product.id = timetext::microsecondId(SystemClock().now());
        product.stock = 0;
        product.qty = 1;
        product.iconCodePoint = ProductGlyph::newProductCodePoint;
    }
    product.name = name;
    product.price = *price;
    // The index is valid here because the category check passed, and the drop-down items were
    // added in _categories order.
    product.category = _categories.at(categoryIndex)->name;
    product.barcode = _barcode->text().trimmed();
    // An empty stock field keeps the stock already in the record: the old value when editing, 0
    // for a new product.
    if (typedStock) {
        product.stock = *typedStock;
    }
    // A qty of 0 or less, which can only come from the edited record, is raised to 1.
    if (product.qty <= 0) {
        product.qty = 1;
    }
    return product;
}
