// Renders the counter in the real window to PNG files, for people to look at: without a
// catalogue, with an empty cart, with a full cart and tax, while editing an order, and with the
// Store Settings and "Printer unavailable" dialogs open, at 1280x800 and 800x600. The files go
// to $TILLORA_SCREENS_DIR, or to "screens" in the build folder. The renders also check what a
// look would: the print button stays clear of the floating navigation bar.

#include "features/home/view/counter_screen_fixture.h"

#include "features/home/view/home_route.h"
#include "app/app_router.h"
#include "app/my_app.h"
#include "support/app_screen_fixture.h"
#include "support/memory_preferences_store.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QStyle>

using namespace countertest;

namespace {

class CounterScreenRender : public AppScreenFixture {
protected:
    PosBloc& pos() const { return app->blocs().get<PosBloc>(); }


    // Shows the counter at each window size and saves what the window shows.
    void render(const QString& name)
    {
        for (const QSize& size : windowSizes) {
            window()->resize(size);
            QTest::qWait(700);
            checkPrintButtonIsClearOfTheBar();
            save(window()->grab().toImage(), name, size);
        }
    }

    // Opens a dialog with `open` at each window size and saves the window with the dialog on it.
    void renderDialog(const QString& name, const std::function<void()>& open)
    {
        for (const QSize& size : windowSizes) {
            window()->resize(size);
            QTest::qWait(700);
            saveWithDialog(name, size, open, 300);
        }
    }



    void checkPrintButtonIsClearOfTheBar() const
    {
        const QWidget* print = find(QStringLiteral("printBillButton"));
        const QWidget* bar = find(QStringLiteral("navigationBar"));
        if (print == nullptr || bar == nullptr || !print->isVisible()) {
            return;
        }
        EXPECT_LT(print->mapTo(window(), QPoint(0, print->height())).y(),
                  bar->mapTo(window(), QPoint()).y());
    }

    void seedCatalogue()
    {
        auto categories = registry.get<CategoryHelper>();
        const QStringList names{
            QStringLiteral("Tea"),   QStringLiteral("Snacks"),
            QStringLiteral("Dairy"), QStringLiteral("Household Cleaning Supplies"),
            QStringLiteral("Fruit"), QStringLiteral("Vegetables"),
            QStringLiteral("Bakery")};
        for (const QString& name : names) {
            categories->addCategory(name);
        }
        auto products = registry.get<ProductsHelper>();
        for (int index = 0; index < 30; ++index) {
            ProductModel product;
            product.name =
                index == 0
                    ? QStringLiteral("Extra long premium basmati rice, aged two years, family pack")
                : index == 1 ? QStringLiteral("Crème brûlée")
                             : QStringLiteral("Product %1").arg(index, 2, 10, QLatin1Char('0'));
            product.category = names.at(index % names.size());
            product.price = index == 0 ? 1249.5 : 10 + index * 5;
            product.stock = index % 7;
            products->addProduct(product);
        }
        pos().add(PosEvent::Started{});
    }

    void addToCart(const QString& name, int times)
    {
        for (const ProductPtr& product : pos().state().products) {
            if (product->name == name) {
                for (int tap = 0; tap < times; ++tap) {
                    pos().add(PosEvent::AddToCart{product->id});
                }
                return;
            }
        }
        ADD_FAILURE() << "no product " << qPrintable(name);
    }


};

} // namespace

TEST_F(CounterScreenRender, WithoutACatalogue)
{
    render(QStringLiteral("counter-no-products"));
    EXPECT_TRUE(find(QStringLiteral("noProductsFound"))->isVisible());
}

TEST_F(CounterScreenRender, CartTaxEditingAndDialogs)
{
    auto database = registry.get<AppDatabase>();
    database->saveAppSetting(QStringLiteral("shop_name"), QStringLiteral("Corner Shop"));
    database->saveAppSetting(QStringLiteral("tax_enabled"), QStringLiteral("true"));
    database->saveAppSetting(QStringLiteral("tax_percentage"), QStringLiteral("18.0"));
    seedCatalogue();
    app->router().go(QStringLiteral("/home"));
    render(QStringLiteral("counter-empty-cart"));

    addToCart(QStringLiteral("Extra long premium basmati rice, aged two years, family pack"), 2);
    addToCart(QStringLiteral("Crème brûlée"), 1);
    addToCart(QStringLiteral("Product 04"), 1234);
    for (int index = 5; index < 12; ++index) {
        addToCart(QStringLiteral("Product %1").arg(index, 2, 10, QLatin1Char('0')), 1);
    }
    render(QStringLiteral("counter-cart"));

    renderDialog(QStringLiteral("counter-store-settings"), [this] {
        QTest::mouseClick(find<QAbstractButton>(QStringLiteral("settingsButton")), Qt::LeftButton);
    });
    // Without a selected printer the sale is stored and the dialog offers the printer setup.
    renderDialog(QStringLiteral("counter-printer-unavailable"), [this] {
        if (pos().state().cartItems.isEmpty()) {
            addToCart(QStringLiteral("Crème brûlée"), 2);
        }
        QTest::mouseClick(find<QAbstractButton>(QStringLiteral("printBillButton")), Qt::LeftButton);
    });

    app->router().go(
        QStringLiteral("/home"),
        HomeRoute::editExtra(storedOrder(*database, 1).order, storedOrder(*database, 1).items));
    ASSERT_TRUE(waitUntil([this] { return pos().state().isEditing(); }));
    render(QStringLiteral("counter-editing"));
}
