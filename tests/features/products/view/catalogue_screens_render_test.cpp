// Renders the two catalogue screens in the real window to PNG files, for people to look at: empty,
// with data and with each dialog open, at 1280x800 and 800x600. The files go to
// $TILLORA_SCREENS_DIR, or to "screens" in the build folder. The renders also check what a look
// would: the last row and the last card can be scrolled clear of the floating navigation bar.

#include "features/category/bloc/category_event.h"
#include "features/products/bloc/products_event.h"

#include "app/app_router.h"
#include "app/main_navigation_page.h"
#include "app/my_app.h"
#include "composition/injection.h"
#include "composition/service_locator.h"
#include "data/database/app_database.h"
#include "data/helper/category_helper.h"
#include "data/helper/products_helper.h"
#include "features/category/view/category_card.h"
#include "features/products/view/product_list_tile.h"
#include "features/products/view/product_list_view.h"
#include "shared/ui/app_snackbar.h"
#include "shared/ui/app_theme.h"
#include "shared/ui/show_app_dialog.h"
#include "support/app_screen_fixture.h"
#include "support/memory_preferences_store.h"
#include "support/wait.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class CatalogueScreensRender : public AppScreenFixture {
protected:

    // Goes to `location` at each window size and saves what the window shows.
    void renderLocation(const QString& location, const QString& name)
    {
        app->router().go(location);
        for (const QSize& size : windowSizes) {
            window()->resize(size);
            // The first size waits the long settle because the location just changed; each later
            // size for the same location waits the short one.
            settle(location);
            save(window()->grab().toImage(), name, size);
        }
    }

    // Opens a dialog with `open` at each window size and saves the window with the dialog on it.
    void renderDialog(const QString& location, const QString& name,
                      const std::function<void()>& open)
    {
        app->router().go(location);
        for (const QSize& size : windowSizes) {
            window()->resize(size);
            settle(location);
            saveWithDialog(name, size, open, 100);
            // This settles again before the next size; the location is unchanged, so it is the 50
            // ms wait.
            settle(location);
        }
    }



    // Lets layouts settle and, after moving to another item, the navigation bar's pill come to
    // rest.
    void settle(const QString& location = {})
    {
        // For example, with `_settledAt` empty, settle("/products") waits 700 ms and a second
        // settle("/products") waits 50 ms. A call with no location while `_settledAt` is still
        // empty also takes the short wait.
        QTest::qWait(location == _settledAt ? 50 : 700);
        _settledAt = location;
    }


    // Finds the push button by object name and clicks its centre with the left button, as a user
    // would.
    void click(const QString& buttonName) const
    {
        QTest::mouseClick(find<QPushButton>(buttonName), Qt::LeftButton);
    }

    // The navigation bar's top edge in window coordinates, the line that the scrolled content must
    // end above.
    int navigationBarTop() const
    {
        return find(QStringLiteral("navigationBar"))->mapTo(window(), QPoint(0, 0)).y();
    }

    // Seeds 8 categories and 40 products through the helpers from `registry`, so the screens
    // render real rows. Product 0 has a very long name, 1 has accents and an emoji, 2 is
    // right-to-left text, and the rest are "Product NN".
    void seedCatalogue()
    {
        auto categories = registry.get<CategoryHelper>();
        const QStringList names{
            QStringLiteral("Bakery"), QStringLiteral("Dairy"),
            QStringLiteral("Drinks"), QStringLiteral("Household Cleaning Supplies"),
            QStringLiteral("Snacks"), QStringLiteral("Épicerie"),
            QStringLiteral("Fruit"),  QStringLiteral("Vegetables")};
        for (const QString& name : names) {
            categories->addCategory(name);
        }
        auto products = registry.get<ProductsHelper>();
        for (int index = 0; index < 40; ++index) {
            ProductModel product;
            // The number is padded to two digits with '0': index 5 gives "Product 05".
            product.name = index == 0 ? QStringLiteral("Extra long premium basmati rice, aged two "
                                                       "years, family pack of ten kilograms")
                           : index == 1 ? QStringLiteral("Crème brûlée 🍮")
                           : index == 2
                               ? QStringLiteral("חלב טרי")
                               : QStringLiteral("Product %1").arg(index, 2, 10, QLatin1Char('0'));
            // Categories are handed out in turn: product 9 gets names[1], "Dairy".
            product.category = names.at(index % names.size());
            // Every price but the first follows 10 + 2.25 × index: index 3 gives 16.75.
            product.price = index == 0 ? 1249.5 : 10 + index * 2.25;
            // The first two stocks are negative (index 0 gives -5, index 1 gives -2); from index 2
            // on they rise by 3 from 1.
            product.stock = index * 3 - 5;
            // Every third product, starting with index 0, has no barcode; index 4 gets
            // "890123454".
            product.barcode = index % 3 == 0 ? QString() : QStringLiteral("89012345%1").arg(index);
            products->addProduct(product);
        }
    }


private:
    // The location of the last settle; it starts empty, so the first settle at a real location
    // takes the long wait.
    QString _settledAt;
};

} // namespace

TEST_F(CatalogueScreensRender, EmptyScreensAndTheirDialogs)
{
    renderLocation(QStringLiteral("/products"), QStringLiteral("products-empty"));
    renderDialog(QStringLiteral("/products"), QStringLiteral("products-categories-required"),
                 [this] { click(QStringLiteral("addProductButton")); });
    renderLocation(QStringLiteral("/categories"), QStringLiteral("categories-empty"));
    renderDialog(QStringLiteral("/categories"), QStringLiteral("categories-new-category"),
                 [this] { click(QStringLiteral("addCategoryButton")); });
}

TEST_F(CatalogueScreensRender, ScreensWithDataAndTheirDialogs)
{
    seedCatalogue();
    renderLocation(QStringLiteral("/products"), QStringLiteral("products-data"));
    renderDialog(QStringLiteral("/products"), QStringLiteral("products-add-product"),
                 [this] { click(QStringLiteral("addProductButton")); });
    // Clicks the remove button of the first row, at the point ProductListTile::buttonRect gives
    // inside that row's visual rect, in viewport coordinates.
    renderDialog(QStringLiteral("/products"), QStringLiteral("products-delete-product"), [this] {
        auto* list = find<ProductListView>(QStringLiteral("productList"));
        const QRect first = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {},
            ProductListTile::buttonRect(first, ProductListTile::Button::remove).center().toPoint());
    });
    renderLocation(QStringLiteral("/categories"), QStringLiteral("categories-data"));
    renderDialog(QStringLiteral("/categories"), QStringLiteral("categories-delete-category"),
                 [this] {
                     QTest::mouseClick(find<QPushButton>(QStringLiteral("deleteCategoryButton")),
                                       Qt::LeftButton);
                 });

    // At each size, both screens are scrolled to the end to check that their last item clears the
    // navigation bar, and a picture is saved.
    for (const QSize& size : windowSizes) {
        SCOPED_TRACE(size.width());
        window()->resize(size);

        app->router().go(QStringLiteral("/products"));
        settle(QStringLiteral("/products"));
        auto* list = find<ProductListView>(QStringLiteral("productList"));
        list->scrollToBottom();
        // A short wait lets the scroll take effect before geometry is read.
        QTest::qWait(50);
        // The rect is in viewport coordinates; mapping its top into the window and adding
        // ProductListTile::tileHeight gives the bottom of the last row.
        const QRect lastRow =
            list->visualRect(list->model()->index(list->model()->rowCount() - 1, 0));
        EXPECT_LT(list->viewport()->mapTo(window(), lastRow.topLeft()).y() +
                      ProductListTile::tileHeight,
                  navigationBarTop());
        save(window()->grab().toImage(), QStringLiteral("products-data-scrolled"), size);

        app->router().go(QStringLiteral("/categories"));
        settle(QStringLiteral("/categories"));
        auto* scroll = find<QScrollArea>(QStringLiteral("categoryScroll"));
        // Setting the scroll bar to its maximum scrolls the category grid to its end.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTest::qWait(50);
        // The last card in findChildren's list is taken as the one to check. The assertion stops
        // the test if no cards were found.
        const QList<CategoryCard*> cards = window()->findChildren<CategoryCard*>();
        ASSERT_FALSE(cards.isEmpty());
        const CategoryCard* lastCard = cards.last();
        const int lastCardBottom = lastCard->mapTo(window(), QPoint(0, lastCard->height())).y();
        EXPECT_LT(lastCardBottom, navigationBarTop());
        const QWidget* addButton = find(QStringLiteral("addCategoryButton"));
        // The last card must also end above the top of the add-category button.
        EXPECT_LT(lastCardBottom, addButton->mapTo(window(), QPoint(0, 0)).y());
        save(window()->grab().toImage(), QStringLiteral("categories-data-scrolled"), size);
    }
}
