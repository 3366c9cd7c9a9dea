// The products screen driven with real clicks and typing, over the real catalogue.

#include "features/products/view/catalogue_screen_fixture.h"

#include "features/products/view/empty_product_widget.h"
#include "features/products/view/product_glyph.h"
#include "features/products/view/product_list_model.h"
#include "features/products/view/product_list_tile.h"
#include "features/products/view/product_list_view.h"
#include "features/products/view/product_table_layout.h"
#include "features/products/view/products_page.h"
#include "support/timed_keys.h"

#include <QComboBox>
#include <QLineEdit>

#include <SQLiteCpp/Database.h>

namespace {

// The values `fill` types into the product dialog; an empty string leaves that field cleared.
struct ProductForm {
    QString name;
    QString price;
    QString stock;
    // Presses of the Down key on the category drop-down; 1 chooses the first category.
    int categoryDowns = 0;
    QString barcode;
};

// Drives a ProductsPage built over the fixture's products and category blocs, navigator and
// refresh counter. The fixture also supplies the dialog answering, event log, snackbar and seeding
// helpers used below.
class ProductsPageTest : public CatalogueScreenFixture {
protected:
    // Shows a new products screen and waits until the load it starts has been answered.
    ProductsPage* open()
    {
        // The number of "started" events is counted before the page exists, so the wait needs a
        // new one. Without the count, the second open in the search test would return at once, on
        // the first page's event.
        const qsizetype loadsBefore = eventsStartingWith("ProductsEvent.started").size();
        return show(new ProductsPage(*productsBloc, *categoryBloc, navigator, refreshCounter),
                    [this, loadsBefore] {
                        return eventsStartingWith("ProductsEvent.started").size() > loadsBefore &&
                               productsBloc->state().status != ApiFetchStatus::loading;
                    });
    }

    ProductListView* list() const { return find<ProductListView>(QStringLiteral("productList")); }

    // Reads each row's accessible text from column 0, so a test checks one string per row instead
    // of each painted column.
    QStringList rowTexts() const
    {
        QStringList texts;
        const QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            texts.append(model->index(row, 0).data(Qt::AccessibleTextRole).toString());
        }
        return texts;
    }

    // Clicks at the centre of the given button as ProductListTile::buttonRect places it inside
    // that row's visual rect, in viewport coordinates.
    void clickRowButton(int row, ProductListTile::Button button)
    {
        const QRect item = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          ProductListTile::buttonRect(item, button).center().toPoint());
    }

    // Scans the bloc's current products for an exact name; the first match wins, and nullptr means
    // none.
    ProductPtr productNamed(const QString& name) const
    {
        for (const ProductPtr& product : productsBloc->state().products) {
            if (product->name == name) {
                return product;
            }
        }
        return nullptr;
    }

    // Looks up a line edit in the dialog by object name; the result is null if there is none.
    static QLineEdit* field(QDialog& dialog, const char* name)
    {
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    // Select all followed by Backspace empties the field with real key events, so the dialog sees
    // editing as from the keyboard. Empty `text` leaves the field empty.
    static void retype(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // Fields are filled in the dialog's top-to-bottom order. The Down presses count from the combo
    // box's current index, so a caller that first sets it to -1 gets the first category with 1 and
    // the second with 2.
    static void fill(QDialog& dialog, const ProductForm& form)
    {
        retype(field(dialog, "productNameField"), form.name);
        retype(field(dialog, "productPriceField"), form.price);
        retype(field(dialog, "productStockField"), form.stock);
        auto* category = dialog.findChild<QComboBox*>(QStringLiteral("productCategoryField"));
        for (int press = 0; press < form.categoryDowns; ++press) {
            QTest::keyClick(category, Qt::Key_Down);
        }
        retype(field(dialog, "productBarcodeField"), form.barcode);
    }

    // The messages shown under the fields, top to bottom.
    static QStringList shownErrors(QDialog& dialog)
    {
        QStringList errors;
        for (const char* name : {"productNameError", "productPriceError", "productStockError",
                                 "productCategoryError"}) {
            // Each error label is expected to exist; only visible ones are collected, so an empty
            // list means no message is shown.
            auto* error = dialog.findChild<QLabel*>(QString::fromLatin1(name));
            if (error->isVisible()) {
                errors.append(error->text());
            }
        }
        return errors;
    }
};

} // namespace

TEST_F(ProductsPageTest, AddDialogRefusesEachBadFieldAndThenSavesTheTrimmedProduct)
{
    addCategory(QStringLiteral("Drinks"));
    addCategory(QStringLiteral("Snacks"));
    open();
    // With categories but no products, the empty widget shows; the barcode title's place over no
    // rows is kept for the last check.
    EXPECT_EQ(find<EmptyProductWidget>(QStringLiteral("emptyProductWidget"))->isVisible(), true);
    auto* barcodeTitle = find<QLabel>(QStringLiteral("productTableTitle_Barcode"));
    const int barcodeTitleOverNoRows = barcodeTitle->x();

    // Each attempt names the form it types and the messages expected under the fields, in field
    // order.
    const struct {
        const char* name;
        ProductForm form;
        QStringList errors;
    } refused[] = {
        {"all empty", {}, {"Enter product name", "Enter valid price", "Select category"}},
        {"blank name", {"   ", "10", "", 1, ""}, {"Enter product name"}},
        {"zero price", {"Tea", "0", "", 1, ""}, {"Enter valid price"}},
        {"negative price", {"Tea", "-5", "", 1, ""}, {"Enter valid price"}},
        {"letters", {"Tea", "ten", "", 1, ""}, {"Enter valid price"}},
        {"infinity", {"Tea", "inf", "", 1, ""}, {"Enter valid price"}},
        {"not a number", {"Tea", "nan", "", 1, ""}, {"Enter valid price"}},
        {"overflow", {"Tea", "1e400", "", 1, ""}, {"Enter valid price"}},
        {"price above a billion", {"Tea", "1000000000.01", "", 1, ""},
         {"Price must be at most 1000000000"}},
        {"fractional stock", {"Tea", "10", "2.5", 1, ""}, {"Enter valid quantity"}},
        {"stock in exponent form", {"Tea", "10", "1e3", 1, ""}, {"Enter valid quantity"}},
        {"grouped stock", {"Tea", "10", "1,000", 1, ""}, {"Enter valid quantity"}},
        {"stock too large", {"Tea", "10", "99999999999999999999", 1, ""}, {"Enter valid quantity"}},
    };
    answerDialogs([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Product"));
        for (const auto& attempt : refused) {
            SCOPED_TRACE(attempt.name);
            // Each attempt starts with no category chosen.
            dialog.findChild<QComboBox*>(QStringLiteral("productCategoryField"))
                ->setCurrentIndex(-1);
            fill(dialog, attempt.form);
            click(dialog, QStringLiteral("productDialogSaveButton"));
            EXPECT_EQ(shownErrors(dialog), attempt.errors);
            // A refused save leaves the dialog open for the next attempt.
            EXPECT_TRUE(dialog.isVisible());
        }
        dialog.findChild<QComboBox*>(QStringLiteral("productCategoryField"))->setCurrentIndex(-1);
        // Spaces around each value are trimmed on save. Two Down presses from no choice pick the
        // second category, "Snacks".
        fill(dialog, {QStringLiteral("  Fresh Milk "), QStringLiteral(" 12.50 "),
                      QStringLiteral("-3"), 2, QStringLiteral(" 8901 ")});
        click(dialog, QStringLiteral("productDialogSaveButton"));
    });
    // The answering handler is set before the click that opens the dialog.
    QTest::mouseClick(find<QPushButton>(QStringLiteral("addProductButton")), Qt::LeftButton);

    ASSERT_TRUE(
        waitUntil([this] { return productNamed(QStringLiteral("Fresh Milk")) != nullptr; }));
    const ProductPtr saved = productNamed(QStringLiteral("Fresh Milk"));
    EXPECT_EQ(saved->price, 12.5);
    // A negative stock passes the form; the catalogue stores it as 0.
    EXPECT_EQ(saved->stock, 0);
    EXPECT_EQ(saved->qty, 1);
    EXPECT_EQ(saved->category, QStringLiteral("Snacks"));
    EXPECT_EQ(saved->barcode, QStringLiteral("8901"));
    EXPECT_EQ(saved->iconCodePoint, ProductGlyph::newProductCodePoint);
    EXPECT_TRUE(
        waitUntil([this] { return snackbarShows("Product added", SnackbarKind::success); }));
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(rowTexts(), QStringList{"Fresh Milk, category Snacks, price ₹ 12.5, stock 0, "
                                      "barcode 8901"});
    // One successful change refreshes the counter once.
    EXPECT_EQ(counterRefreshes, 1);
    // The column titles stand where they stood over the empty table.
    EXPECT_EQ(barcodeTitle->x(), barcodeTitleOverNoRows);
}

TEST_F(ProductsPageTest, EditStartsFromTheProductAndKeepsStockAndGlyphWhenStockIsLeftEmpty)
{
    addCategory(QStringLiteral("Drinks"));
    addCategory(QStringLiteral("Tea Leaves"));
    // Tea is stored with a price of 25, a stock of 7 and the barcode "111".
    addProduct(QStringLiteral("Tea"), QStringLiteral("Drinks"), 25, 7, QStringLiteral("111"));
    open();
    // Stored with the schema's default glyph, drawn with the inventory box.
    EXPECT_EQ(productNamed(QStringLiteral("Tea"))->iconCodePoint,
              ProductModel::defaultIconCodePoint);
    // The list asks for the glyph through GlyphRole and gets the new-product glyph, not the stored
    // default.
    EXPECT_EQ(list()->model()->index(0, 0).data(ProductListModel::GlyphRole).toInt(),
              ProductGlyph::newProductCodePoint);

    answerDialogs([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Product"));
        EXPECT_EQ(field(dialog, "productNameField")->text(), QStringLiteral("Tea"));
        // The stored price 25 is shown in the field as "25.0".
        EXPECT_EQ(field(dialog, "productPriceField")->text(), QStringLiteral("25.0"));
        EXPECT_EQ(field(dialog, "productStockField")->text(), QStringLiteral("7"));
        EXPECT_EQ(field(dialog, "productBarcodeField")->text(), QStringLiteral("111"));
        EXPECT_EQ(
            dialog.findChild<QComboBox*>(QStringLiteral("productCategoryField"))->currentText(),
            QStringLiteral("Drinks"));
        retype(field(dialog, "productPriceField"), QStringLiteral("30"));
        retype(field(dialog, "productStockField"), QString());
        click(dialog, QStringLiteral("productDialogSaveButton"));
    });
    clickRowButton(0, ProductListTile::Button::edit);

    ASSERT_TRUE(
        waitUntil([this] { return snackbarShows("Product updated", SnackbarKind::success); }));
    const ProductPtr updated = productNamed(QStringLiteral("Tea"));
    EXPECT_EQ(updated->price, 30.0);
    EXPECT_EQ(updated->stock, 7);
    // Saving an edit keeps the stored glyph as it was and does not replace it with the one the
    // list draws.
    EXPECT_EQ(updated->iconCodePoint, ProductModel::defaultIconCodePoint);
    EXPECT_EQ(counterRefreshes, 1);
    // Exactly one update event reached the bloc for the one save.
    EXPECT_EQ(eventsStartingWith("ProductsEvent.updateProduct").size(), 1);
}

TEST_F(ProductsPageTest, DeleteNeedsAYesAndAnythingElseKeepsTheProduct)
{
    addCategory(QStringLiteral("Drinks"));
    addProduct(QStringLiteral("Coffee"), QStringLiteral("Drinks"));
    addProduct(QStringLiteral("Tea"), QStringLiteral("Drinks"));
    open();

    // Row 1 is Tea, the second product, which is the one named in the question.
    const auto clickBin = [this] { clickRowButton(1, ProductListTile::Button::remove); };
    const auto pressDelete = [this] {
        // The row is made current first, so the Delete key acts on Tea.
        list()->setCurrentIndex(list()->model()->index(1, 0));
        QTest::keyClick(list(), Qt::Key_Delete);
    };
    const struct {
        const char* name;
        std::function<void()> ask;
        std::function<void(QDialog&)> answer;
    } refusals[] = {
        {"No", clickBin,
         [](QDialog& dialog) { click(dialog, QStringLiteral("confirmDialogNoButton")); }},
        {"Escape, asked from the keyboard", pressDelete,
         [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        bool answered = false;
        answerDialogs([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Delete Product"));
            EXPECT_EQ(messageOf(dialog), QStringLiteral("\"Tea\" will be permanently deleted."));
            refusal.answer(dialog);
            answered = true;
        });
        refusal.ask();
        // The answer flag shows that the question was asked and answered; the short wait then
        // gives a late delete event time to appear before the checks.
        ASSERT_TRUE(waitUntil([&] { return answered; }));
        QTest::qWait(20);
        EXPECT_EQ(productsBloc->state().products.size(), 2);
        EXPECT_TRUE(eventsStartingWith("ProductsEvent.deleteProduct").isEmpty());
    }

    // The same bin click, now answered Yes, must delete Tea and leave one row.
    answerDialogs([](QDialog& dialog) { click(dialog, QStringLiteral("confirmDialogYesButton")); });
    clickBin();

    ASSERT_TRUE(
        waitUntil([this] { return snackbarShows("Product deleted", SnackbarKind::success); }));
    EXPECT_EQ(productNamed(QStringLiteral("Tea")), nullptr);
    EXPECT_EQ(list()->model()->rowCount(), 1);
    EXPECT_EQ(counterRefreshes, 1);
}

TEST_F(ProductsPageTest, WithoutCategoriesAddProductOffersTheWayToTheCategoriesScreen)
{
    open();
    QPushButton* addProduct = find<QPushButton>(QStringLiteral("addProductButton"));

    answerDialogs([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Categories Required"));
        EXPECT_EQ(messageOf(dialog), QStringLiteral("Please add categories first"));
        click(dialog, QStringLiteral("confirmDialogNoButton"));
    });
    QTest::mouseClick(addProduct, Qt::LeftButton);
    // The wait ends when no dialog named "confirmDialog" is left open.
    ASSERT_TRUE(
        waitUntil([this] { return find<QDialog>(QStringLiteral("confirmDialog")) == nullptr; }));
    QTest::qWait(20);
    // Answering No stays on the products screen: the navigator got no location.
    EXPECT_TRUE(navigator.locations.isEmpty());

    answerDialogs([](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("confirmDialogYesButton"))->text(),
                  QStringLiteral("Go to Categories"));
        click(dialog, QStringLiteral("confirmDialogYesButton"));
    });
    QTest::mouseClick(addProduct, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !navigator.locations.isEmpty(); }));
    EXPECT_EQ(navigator.locations, QStringList{"/categories"});
    // Only the two questions were asked; no product dialog opened.
    EXPECT_EQ(dialogsShown, 2);
}

TEST_F(ProductsPageTest, SearchWithoutMatchesSaysSoAndTheTextSurvivesTheNextVisit)
{
    addCategory(QStringLiteral("Drinks"));
    addProduct(QStringLiteral("Green Tea"), QStringLiteral("Drinks"));
    // Milk matches "tea" only through its barcode "TEA-1".
    addProduct(QStringLiteral("Milk"), QStringLiteral("Drinks"), 10, 5, QStringLiteral("TEA-1"));
    ProductsPage* page = open();
    auto* search = find<QLineEdit>(QStringLiteral("productSearchField"));

    QTest::keyClicks(search, QStringLiteral("zzz"));
    auto* empty = find<EmptyProductWidget>(QStringLiteral("emptyProductWidget"));
    ASSERT_TRUE(waitUntil([empty] { return empty->isVisible(); }));
    EXPECT_EQ(empty->text(), QStringLiteral("No products found"));
    EXPECT_EQ(search->text(), QStringLiteral("zzz"));
    // With no matches, the column header stays visible above the "No products found" message.
    EXPECT_TRUE(find<QWidget>(QStringLiteral("productTableHeader"))->isVisible());

    // The database search also matches the category's name and the barcode.
    retype(search, QStringLiteral("tea"));
    ASSERT_TRUE(waitUntil([this] { return list()->isVisible(); }));
    // Both rows come back: Green Tea by its name and Milk by its barcode.
    EXPECT_EQ(list()->model()->rowCount(), 2);
    EXPECT_EQ(productsBloc->state().searchQuery, QStringLiteral("tea"));

    // Deleting the page and opening a new one checks that the query outlives the screen; the new
    // field shows the "tea" the bloc kept.
    delete page;
    open();
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("productSearchField"))->text(), QStringLiteral("tea"));
    // After a reload the search is applied again locally: names ignoring case, barcodes as typed.
    EXPECT_EQ(rowTexts(), QStringList{"Green Tea, category Drinks, price ₹ 10.0, stock 5"});
}

TEST_F(ProductsPageTest, CategoriesReloadedElsewhereAreOfferedByTheNextProductDialog)
{
    addCategory(QStringLiteral("Drinks"));
    open();
    // A state that only carries the old list along is no reload.
    categoryBloc->add(CategoryEvent::FormNameChanged{QStringLiteral("Sn")});
    EXPECT_TRUE(eventsStartingWith("ProductsEvent.categoriesRefreshed").isEmpty());

    // Adding a category through the category bloc must reach the products bloc, which then lists
    // two categories.
    categoryBloc->add(CategoryEvent::AddCategory{QStringLiteral("Snacks")});
    ASSERT_TRUE(waitUntil([this] { return productsBloc->state().categories.size() == 2; }));

    QStringList offered;
    answerDialogs([&offered](QDialog& dialog) {
        auto* category = dialog.findChild<QComboBox*>(QStringLiteral("productCategoryField"));
        for (int index = 0; index < category->count(); ++index) {
            offered.append(category->itemText(index));
        }
        // The next product dialog offers both categories and has none chosen.
        EXPECT_EQ(category->currentIndex(), -1);
        click(dialog, QStringLiteral("productDialogCancelButton"));
    });
    QTest::mouseClick(find<QPushButton>(QStringLiteral("addProductButton")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&offered] { return !offered.isEmpty(); }));
    EXPECT_EQ(offered, (QStringList{"Drinks", "Snacks"}));
}

TEST_F(ProductsPageTest, FailedChangeShowsItsMessageAndKeepsTheTable)
{
    addCategory(QStringLiteral("Drinks"));
    addProduct(QStringLiteral("Tea"), QStringLiteral("Drinks"));
    // "Gone" is added second, so it is the category at index 1 that gets deleted below.
    addCategory(QStringLiteral("Gone"));
    open();
    // The category disappears while the screen still offers it.
    ASSERT_TRUE(registry.get<CategoryHelper>()->deleteCategory(
        registry.get<CategoryHelper>()->getCategories().at(1)->id));

    answerDialogs([](QDialog& dialog) {
        // Two Down presses pick "Gone", which the dialog still offers after it was deleted.
        fill(dialog, {QStringLiteral("Chips"), QStringLiteral("20"), QString(), 2, QString()});
        click(dialog, QStringLiteral("productDialogSaveButton"));
    });
    QTest::mouseClick(find<QPushButton>(QStringLiteral("addProductButton")), Qt::LeftButton);

    ASSERT_TRUE(waitUntil(
        [this] { return snackbarShows("Selected category does not exist", SnackbarKind::error); }));
    // The failed add leaves the one existing row as it was.
    EXPECT_EQ(rowTexts(), QStringList{"Tea, category Drinks, price ₹ 10.0, stock 5"});
}

TEST_F(ProductsPageTest, FailedFirstLoadShowsTheFailureInPlaceOfTheTable)
{
    // Renaming the products table makes the page's first load fail with an SQLite error.
    registry.get<AppDatabase>()->database().exec(
        "ALTER TABLE products RENAME TO products_elsewhere");
    open();

    auto* error = find<QLabel>(QStringLiteral("productsError"));
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(error->text().contains(QStringLiteral("no such table")));
    // In the failed state the top bar is hidden along with the table.
    EXPECT_FALSE(find<QWidget>(QStringLiteral("productsTopBar"))->isVisible());
}

// Checks ProductTableLayout::fromWidth against fixed cases. The last cell is always 100 wide, and
// the other five share what is left in the ratio 3:2:1:1:2. At 1000, the 900 left gives 100 per
// part: 300, 200, 100, 100, 200. At 280, the 180 left gives 20 per part. At 100 and at 40, nothing
// is left, so the shares are 0 and never negative.
TEST(ProductTableLayoutTest, SharesTheWidthBesideTheButtonCell)
{
    const struct {
        double width;
        std::array<double, 6> widths;
    } cases[] = {
        {1000, {300, 200, 100, 100, 200, 100}},
        {280, {60, 40, 20, 20, 40, 100}},
        {100, {0, 0, 0, 0, 0, 100}},
        {40, {0, 0, 0, 0, 0, 100}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.width);
        const ProductTableLayout layout = ProductTableLayout::fromWidth(expected.width);
        for (std::size_t column = 0; column < expected.widths.size(); ++column) {
            EXPECT_DOUBLE_EQ(layout.widths.at(column), expected.widths.at(column));
        }
    }
    const ProductTableLayout layout = ProductTableLayout::fromWidth(1000);
    // The price cell starts after the first two columns: 16 + 300 + 200 = 516. It is 100 wide and
    // takes the full row height.
    EXPECT_EQ(layout.cell(ProductTableLayout::price, QRectF(16, 0, 1000, 64)),
              QRectF(16 + 500, 0, 100, 64));
}

// ProductGlyph::displayed keeps a stored glyph the font has and falls back to 0xE1A1 for the
// schema default, for a code point the font lacks, for 0, for a negative value and for 0x110000,
// which lies past the last Unicode code point.
TEST(ProductGlyphTest, DrawsTheInventoryBoxForTheSchemaDefaultAndForGlyphsTheFontLacks)
{
    const struct {
        int stored;
        int drawn;
    } cases[] = {
        {ProductModel::defaultIconCodePoint, 0xE1A1},
        {0xE1A1, 0xE1A1},
        {0xE8CC, 0xE8CC},  // shopping cart: a glyph of the font, kept
        {0xF0000, 0xE1A1}, // private use, not in the font
        {0, 0xE1A1},
        {-1, 0xE1A1},
        {0x110000, 0xE1A1},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.stored);
        EXPECT_EQ(ProductGlyph::displayed(expected.stored), expected.drawn);
    }
}

// The same handler answers the product dialog and each duplicate-barcode question, telling them
// apart by window title. The first question gets No, and saving again asks again; the second
// question gets Yes.
TEST_F(ProductsPageTest, ABarcodeAnotherProductHasIsSavedOnlyAfterAYes)
{
    addCategory(QStringLiteral("Drinks"));
    addProduct(QStringLiteral("Tea"), QStringLiteral("Drinks"), 25, 7, QStringLiteral("8901"));
    open();

    QStringList questions;
    answerDialogs([&](QDialog& dialog) {
        if (dialog.windowTitle() == QStringLiteral("Add Product")) {
            fill(dialog, {QStringLiteral("Coffee"), QStringLiteral("30"), QString(), 1,
                          QStringLiteral("8901")});
            click(dialog, QStringLiteral("productDialogSaveButton"));
            return;
        }
        questions << dialog.findChild<QLabel*>(QStringLiteral("confirmDialogMessage"))->text();
        // The question is opened over the product dialog, so its parent widget is the form to
        // press Save on again.
        auto* productDialog = qobject_cast<QDialog*>(dialog.parentWidget());
        if (questions.size() == 1) {
            // "No" leaves the form open, as it was.
            click(dialog, QStringLiteral("confirmDialogNoButton"));
            EXPECT_TRUE(productDialog->isVisible());
            EXPECT_TRUE(productsBloc->state().products.size() == 1);
            click(*productDialog, QStringLiteral("productDialogSaveButton"));
        } else {
            click(dialog, QStringLiteral("confirmDialogYesButton"));
        }
    });
    QTest::mouseClick(find<QPushButton>(QStringLiteral("addProductButton")), Qt::LeftButton);

    ASSERT_TRUE(waitUntil([this] { return productNamed(QStringLiteral("Coffee")) != nullptr; }));
    EXPECT_EQ(questions, (QStringList{"Another product has this barcode. Save anyway?",
                                      "Another product has this barcode. Save anyway?"}));
    EXPECT_EQ(productNamed(QStringLiteral("Coffee"))->barcode, QStringLiteral("8901"));
    // Two questions and one Yes give a single add event.
    EXPECT_EQ(eventsStartingWith("ProductsEvent.addProduct").size(), 1);
}

TEST_F(ProductsPageTest, AScanIntoTheBarcodeFieldFillsItAndAFreshCodeSavesWithoutAQuestion)
{
    addCategory(QStringLiteral("Drinks"));
    addProduct(QStringLiteral("Tea"), QStringLiteral("Drinks"), 25, 7, QStringLiteral("8901"));
    open();
    QStringList titles;
    // TimedKeys types the code into the barcode field the way a scanner would.
    TimedKeys keys;
    answerDialogs([&](QDialog& dialog) {
        titles << dialog.windowTitle();
        fill(dialog, {QStringLiteral("Coffee"), QStringLiteral("30"), QString(), 1,
                      QStringLiteral("typed")});
        QLineEdit* barcode = field(dialog, "productBarcodeField");
        keys.scan(barcode, QStringLiteral("4006381333931"));
        // The scanned code replaces the "typed" text already in the field rather than being added
        // to it, and the dialog stays open.
        EXPECT_EQ(barcode->text(), QStringLiteral("4006381333931"));
        EXPECT_TRUE(dialog.isVisible());
        click(dialog, QStringLiteral("productDialogSaveButton"));
    });
    QTest::mouseClick(find<QPushButton>(QStringLiteral("addProductButton")), Qt::LeftButton);

    ASSERT_TRUE(waitUntil([this] { return productNamed(QStringLiteral("Coffee")) != nullptr; }));
    EXPECT_EQ(productNamed(QStringLiteral("Coffee"))->barcode, QStringLiteral("4006381333931"));
    // A code no other product has is saved without a question: only the product dialog was shown.
    EXPECT_EQ(titles, QStringList{"Add Product"});
}
