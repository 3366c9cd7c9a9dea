// The sales counter driven with real clicks, over the real catalogue, checkout and settings.

#include "features/home/view/counter_screen_fixture.h"
#include "support/quick_taps.h"

#include "features/home/view/product_card_delegate.h"
#include "features/settings/domain/settings_repository.h"
#include "support/swipe_gesture.h"
#include "support/timed_keys.h"

#include <QLineEdit>

using namespace countertest;

namespace {

// Adds to the counter fixture a read of the bloc's current state and a pixel count that tells
// whether a product card's stock text was drawn in red.
class HomePageTest : public CounterScreenFixture {
protected:
    // Gives a reference to the bloc's state; a test that needs a snapshot to compare later copies
    // it into a PosState value.
    const PosState& state() const { return posBloc->state(); }

    // Red as the low-stock text is drawn, anti-aliased edges left aside.
    static int redPixels(const QImage& image)
    {
        // Counts each pixel whose red channel is above 170 while green and blue both stay below
        // 110. A pixel of (200, 60, 60) counts; a pale edge such as (230, 150, 150) does not. The
        // whole image is scanned, so cost grows with the card's area.
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                count += pixel.red() > 170 && pixel.green() < 110 && pixel.blue() < 110 ? 1 : 0;
            }
        }
        return count;
    }
};

} // namespace

TEST_F(HomePageTest, StockIsShownInRedOnlyWhileOneToFiveAreLeft)
{
    // Stocks 0 and 6 sit just outside the red range of one to five, 1 and 5 on its edges, and 12
    // well beyond it.
    const struct {
        qint64 stock;
        bool red;
    } cases[] = {{0, false}, {1, true}, {3, true}, {5, true}, {6, false}, {12, false}};
    for (const auto& c : cases) {
        // Each product is named after its stock, so its card can be found again by that name; the
        // price does not matter here.
        addProduct(QStringLiteral("Stock %1").arg(c.stock), 10, c.stock);
    }
    // The counter is opened only after every product exists, so the grid is built with all six.
    open();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.stock);
        const QModelIndex card = cardOf(QStringLiteral("Stock %1").arg(c.stock));
        // The accessible text ends with the stock whatever its colour, so the screen-reader text
        // and the drawing are checked apart.
        EXPECT_TRUE(card.data(Qt::AccessibleTextRole)
                        .toString()
                        .endsWith(QStringLiteral("Stock: %1").arg(c.stock)));
        // Scrolling first puts the card's visual rect inside the viewport, so the grab holds the
        // card's drawing.
        grid()->scrollTo(card);
        const QImage drawn = grid()->viewport()->grab(grid()->visualRect(card)).toImage();
        // More than 20 matching pixels counts as red text, so a few stray reddish pixels do not
        // flip the result.
        EXPECT_EQ(redPixels(drawn) > 20, c.red);
    }
}

TEST_F(HomePageTest, FooterAddsTaxRowsOnlyWhenTaxIsOn)
{
    // A single item priced 100 keeps the subtotal at ₹ 100.00 in every case, so each tax and total
    // can be read directly: 18% gives 18.00 and 118.00, and 12.5% gives 12.50 and 112.50.
    addProduct(QStringLiteral("Rice"), 100);
    open();
    tapProduct(QStringLiteral("Rice"));

    const struct {
        bool enabled;
        QString percentage;
        QString taxRow;
        QString tax;
        QString total;
    } cases[] = {
        {false, QStringLiteral("18.0"), {}, {}, QStringLiteral("₹ 100.00")},
        {true, QStringLiteral("18.0"), QStringLiteral("Tax (18%)"), QStringLiteral("₹ 18.00"),
         QStringLiteral("₹ 118.00")},
        {true, QStringLiteral("12.5"), QStringLiteral("Tax (12.5%)"), QStringLiteral("₹ 12.50"),
         QStringLiteral("₹ 112.50")},
        // The row shows the percentage as stored; the bill limits it to 100.
        {true, QStringLiteral("150.0"), QStringLiteral("Tax (150%)"), QStringLiteral("₹ 100.00"),
         QStringLiteral("₹ 200.00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percentage.toStdString() + (c.enabled ? " on" : " off"));
        // The tax setting changes while the cart stays as it is, so the footer has to refresh
        // without the counter being reopened.
        setTax(c.enabled, c.percentage);
        // With tax off, the subtotal and tax rows are hidden and only the total is left.
        EXPECT_EQ(isShown(QStringLiteral("subtotalValue")), c.enabled);
        EXPECT_EQ(isShown(QStringLiteral("taxValue")), c.enabled);
        if (c.enabled) {
            EXPECT_EQ(textOf(QStringLiteral("subtotalValue")), QStringLiteral("₹ 100.00"));
            EXPECT_EQ(textOf(QStringLiteral("taxLabel")), c.taxRow);
            EXPECT_EQ(textOf(QStringLiteral("taxValue")), c.tax);
        }
        EXPECT_EQ(textOf(QStringLiteral("totalValue")), c.total);
    }
}

TEST_F(HomePageTest, CardsAndLineButtonsChangeTheCart)
{
    addProduct(QStringLiteral("Green tea"), 10);
    addProduct(QStringLiteral("Biscuits"), 2.5);
    open();
    EXPECT_TRUE(isShown(QStringLiteral("emptyCartNotice")));
    // An empty cart shows its notice, and printing is disabled until a line exists.
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("printBillButton"))->isEnabled());

    tapProduct(QStringLiteral("Green tea"));
    tapProduct(QStringLiteral("Biscuits"));
    // A second tap on the same product raises that line's quantity rather than adding a line, so
    // three taps give two lines, kept in the order each product was first added.
    tapProduct(QStringLiteral("Green tea"));
    ASSERT_EQ(lines().size(), 2);
    // Green tea is 2 x 10 = 20.00; with Biscuits at 2.50 the total is 22.50, and the pieces add
    // quantities, 2 + 1 = 3.
    EXPECT_EQ(lineText(0), QStringLiteral("Green tea x 2 = ₹ 20.00"));
    EXPECT_EQ(lineText(1), QStringLiteral("Biscuits x 1 = ₹ 2.50"));
    EXPECT_EQ(textOf(QStringLiteral("cartPieces")), QStringLiteral("3 pcs"));
    EXPECT_EQ(textOf(QStringLiteral("totalValue")), QStringLiteral("₹ 22.50"));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("printBillButton"))->isEnabled());

    clickOnLine(1, QStringLiteral("incrementButton"));
    // One increment takes Biscuits from 1 to 2, so 2 x 2.50 = 5.00.
    EXPECT_EQ(lineText(1), QStringLiteral("Biscuits x 2 = ₹ 5.00"));
    clickOnLine(0, QStringLiteral("decrementButton"));
    // Green tea starts at 2, and the second decrement finds it at 1 and leaves it there:
    // decrementing never removes a line.
    clickOnLine(0, QStringLiteral("decrementButton"));
    EXPECT_EQ(lineText(0), QStringLiteral("Green tea x 1 = ₹ 10.00"));

    clickOnLine(0, QStringLiteral("removeLineButton"));
    // The removal does not take effect at once, so the test waits until one line is left.
    ASSERT_TRUE(waitUntil([this] { return lines().size() == 1; }));
    EXPECT_EQ(lineText(0), QStringLiteral("Biscuits x 2 = ₹ 5.00"));

    // Clearing the cart hides the clear button and the piece count along with the lines, and
    // disables printing again.
    click(QStringLiteral("clearCartButton"));
    EXPECT_TRUE(waitUntil([this] { return lines().isEmpty(); }));
    EXPECT_TRUE(isShown(QStringLiteral("emptyCartNotice")));
    EXPECT_FALSE(isShown(QStringLiteral("clearCartButton")));
    EXPECT_FALSE(isShown(QStringLiteral("cartPieces")));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("printBillButton"))->isEnabled());
}

TEST_F(HomePageTest, QuickTapsEachCountOnCardsAndLineButtons)
{
    addProduct(QStringLiteral("Green tea"), 10);
    open();

    const QModelIndex card = cardOf(QStringLiteral("Green tea"));
    // Three taps in quick succession each add one, rather than being merged into a double-click,
    // so the line reaches 3 x 10 = 30.00.
    quickTaps(grid()->viewport(), grid()->visualRect(card).center(), 3);
    ASSERT_EQ(lines().size(), 1);
    EXPECT_EQ(lineText(0), QStringLiteral("Green tea x 3 = ₹ 30.00"));
    EXPECT_EQ(textOf(QStringLiteral("cartPieces")), QStringLiteral("3 pcs"));

    auto* plus = lines().at(0)->findChild<QToolButton*>(QStringLiteral("incrementButton"));
    // The same holds for the line's plus button: three quick taps raise the quantity from 3 to 6.
    quickTaps(plus, plus->rect().center(), 3);
    EXPECT_EQ(lineText(0), QStringLiteral("Green tea x 6 = ₹ 60.00"));
}

TEST_F(HomePageTest, SwipingALineAwayRemovesItOnlyTowardsTheStartAndPastTheThreshold)
{
    addProduct(QStringLiteral("Green tea"), 10);
    addProduct(QStringLiteral("Biscuits"), 2.5);
    open();
    tapProduct(QStringLiteral("Green tea"));
    tapProduct(QStringLiteral("Biscuits"));

    const struct {
        double share;
        int linesLeft;
    } pulls[] = {{-0.3, 2}, {0.7, 2}, {-0.6, 1}};
    for (const auto& pull : pulls) {
        SCOPED_TRACE(pull.share);
        // The tile is looked up again on every pull because the set of lines changes. It is the
        // parent widget of the line.
        auto* tile = qobject_cast<SwipeToRemove*>(lines().at(0)->parentWidget());
        ASSERT_NE(tile, nullptr);
        // The distance is the share of the tile's width; on a tile 300 pixels wide, -0.6 pulls 180
        // pixels towards the start.
        swipe(*tile, static_cast<int>(tile->width() * pull.share));
        // The wait also requires the offset to return to zero, so a pull that removes nothing has
        // snapped back before the next one starts.
        ASSERT_TRUE(waitUntil(
            [&] { return lines().size() == pull.linesLeft && tile->swipeOffset() == 0; }));
    }
    // The removed line was Green tea, so Biscuits is now the first line.
    EXPECT_EQ(lineText(0), QStringLiteral("Biscuits x 1 = ₹ 2.50"));
}

TEST_F(HomePageTest, CategoryChipsAndSearchFilterTheGrid)
{
    // Snacks is added as a category, while Tea exists only through its product. Both still get a
    // chip, listed after All in name order.
    addCategory(QStringLiteral("Snacks"));
    addProduct(QStringLiteral("Green tea"), 10, 5, QStringLiteral("Tea"));
    addProduct(QStringLiteral("Biscuits"), 2.5, 5, QStringLiteral("Snacks"));
    open();
    // Reads each chip's text and adds a star when its "selected" property is true, so a single
    // list shows the selection as well.
    const auto chips = [this] {
        QStringList names;
        for (QPushButton* chip :
             find(QStringLiteral("categoryChips"))->findChildren<QPushButton*>()) {
            names.append(chip->text() +
                         (chip->property("selected").toBool() ? QStringLiteral("*") : QString()));
        }
        return names;
    };
    EXPECT_EQ(chips(), (QStringList{"All*", "Snacks", "Tea"}));

    // Fetched once: index 2 is the Tea chip and index 0 is All, in the order the first check
    // shows.
    QList<QPushButton*> buttons =
        find(QStringLiteral("categoryChips"))->findChildren<QPushButton*>();
    QTest::mouseClick(buttons.at(2), Qt::LeftButton);
    EXPECT_EQ(chips(), (QStringList{"All", "Snacks", "Tea*"}));
    EXPECT_EQ(grid()->model()->rowCount(), 1);

    // With Tea selected, the search "BIS" matches nothing, and typing leaves the chip selection as
    // it was.
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("counterSearchField")), QStringLiteral("BIS"));
    EXPECT_EQ(state().searchQuery, QStringLiteral("BIS"));
    EXPECT_TRUE(isShown(QStringLiteral("noProductsFound")));
    EXPECT_EQ(chips(), (QStringList{"All", "Snacks", "Tea*"}));

    // Choosing All while the search is still "BIS" shows Biscuits, so the search does not depend
    // on letter case and applies across categories.
    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    EXPECT_FALSE(isShown(QStringLiteral("noProductsFound")));
    EXPECT_EQ(cardOf(QStringLiteral("Biscuits")).row(), 0);
}

TEST_F(HomePageTest, APrintWithoutAPrinterKeepsTheSaleAndOffersThePrinterSetup)
{
    addProduct(QStringLiteral("Green tea"), 10, 4);
    open();

    const struct {
        const char* answer;
        QStringList locations;
    } answers[] = {{"confirmDialogNoButton", {}}, {"confirmDialogYesButton", {"/printer-setup"}}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.answer);
        // The navigation record is cleared on each round so that only this answer's navigation is
        // compared.
        navigator.locations.clear();
        QString message;
        bool answered = false;
        // The handler records the dialog's message, presses the chosen answer and marks the dialog
        // as answered.
        answerDialogs([&](QDialog& dialog) {
            message = dialog.findChild<QLabel*>(QStringLiteral("confirmDialogMessage"))->text();
            QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(answer.answer)),
                              Qt::LeftButton);
            answered = true;
        });
        // Each round sells one tea, so the stock of 4 ends at 2 after both rounds, as checked
        // after the loop.
        tapProduct(QStringLiteral("Green tea"));
        click(QStringLiteral("printBillButton"));

        ASSERT_TRUE(waitUntil([&] { return answered; }));
        // Taking the last title leaves earlier rounds' titles out of the comparison.
        EXPECT_EQ(dialogTitles.takeLast(), QStringLiteral("Printer unavailable"));
        EXPECT_EQ(message,
                  QStringLiteral(
                      "Sale saved, but no printer selected. Connect a printer in Printer Setup."));
        // The answer is acted on once the dialog has closed.
        EXPECT_TRUE(waitUntil([&] { return navigator.locations == answer.locations; }));
        // The sale is stored: the cart is empty and the grid shows the stock lowered.
        EXPECT_TRUE(lines().isEmpty());
    }
    EXPECT_TRUE(cardOf(QStringLiteral("Green tea"))
                    .data(Qt::AccessibleTextRole)
                    .toString()
                    .endsWith(QStringLiteral("Stock: 2")));
}

TEST_F(HomePageTest, PrintOutcomesEndInTheirNotices)
{
    // Lets the test choose each print's outcome and hold it pending, so the counter can be checked
    // while a print is still running.
    ControlledPrinting& printing = controlPrinting();
    addProduct(QStringLiteral("Green tea"), 10);
    addProduct(QStringLiteral("Biscuits"), 2.5);
    open();

    const struct {
        ControlledPrinting::Outcome outcome;
        SnackbarMessage notice;
        int linesLeft;
    } cases[] = {
        {ControlledPrinting::Outcome::printed,
         {"Bill printed successfully", SnackbarKind::success},
         0},
        {ControlledPrinting::Outcome::notStored, {"Failed to save bill", SnackbarKind::error}, 2},
        // Not a missing printer: a notice, not the printer setup dialog.
        {ControlledPrinting::Outcome::printerFailed,
         {"Sale saved, but printer is not reachable. Ensure it is powered on and connected.",
          SnackbarKind::error},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice.text.toStdString());
        // A round whose bill was not stored leaves its lines in the cart, so the cart is cleared
        // before the next sale starts.
        if (isShown(QStringLiteral("clearCartButton"))) {
            click(QStringLiteral("clearCartButton"));
        }
        tapProduct(QStringLiteral("Green tea"));
        printing.outcome = c.outcome;
        // While held, the print stays pending, so the button's waiting label and the counter's
        // behaviour during the print can be checked.
        printing.held = true;
        click(QStringLiteral("printBillButton"));

        // While a new bill prints, the counter stays usable; only the button waits.
        auto* print = find<QPushButton>(QStringLiteral("printBillButton"));
        EXPECT_EQ(print->accessibleName(), QStringLiteral("Saving..."));
        EXPECT_FALSE(print->isEnabled());
        // A product added during the print still reaches the cart, which shows two lines.
        tapProduct(QStringLiteral("Biscuits"));
        EXPECT_EQ(lines().size(), 2);

        printing.held = false;
        ASSERT_TRUE(waitUntil([&] { return !state().isPrinting; }));
        EXPECT_EQ(AppSnackbar::current(), c.notice);
        // When the bill is stored (printed or printer failed) the cart ends empty, including
        // Biscuits added during the print. When the bill is not stored, both lines stay.
        EXPECT_TRUE(waitUntil([&] { return lines().size() == c.linesLeft; }));
        EXPECT_EQ(print->accessibleName(), QStringLiteral("Print Bill"));
    }
    // None of the outcomes opens a dialog; each one ends only in a notice.
    EXPECT_TRUE(dialogTitles.isEmpty());
}

TEST_F(HomePageTest, AnOrderHandedOverIsLoadedForEditingOnce)
{
    const ProductModel tea = addProduct(QStringLiteral("Green tea"), 10);
    addProduct(QStringLiteral("Biscuits"), 2.5);
    auto checkout = registry.get<PosRepository>();
    // Three teas at 10 each, recorded with a tax of 5%, which gives 30 + 1.50 = 31.50.
    Cart sold{std::make_shared<const CartItemModel>(CartItemModel{tea.id, tea.name, 10, 0, 3})};
    checkout->recordSale(sold, TaxCalculation::from(sold, {true, 5}), 3);
    // The catalogue price changes after the sale; the order keeps its own.
    ProductModel dearer = tea;
    dearer.price = 12;
    // The catalogue price rises to 12, yet the loaded line still reads 3 x 10.
    registry.get<ProductsHelper>()->updateProduct(dearer);

    // Opens the counter with the first stored order handed over for editing.
    open(storedOrder(*registry.get<AppDatabase>(), 1));
    ASSERT_TRUE(waitUntil([this] { return state().isEditing(); }));
    ASSERT_EQ(lines().size(), 1);
    EXPECT_EQ(lineText(0), QStringLiteral("Green tea x 3 = ₹ 30.00"));
    // The order's own tax, although the shop's tax is off.
    EXPECT_EQ(textOf(QStringLiteral("taxLabel")), QStringLiteral("Tax (5%)"));
    EXPECT_EQ(textOf(QStringLiteral("totalValue")), QStringLiteral("₹ 31.50"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("printBillButton"))->accessibleName(),
              QStringLiteral("Update Order & Print"));
    EXPECT_TRUE(isShown(QStringLiteral("cancelEditingButton")));

    // Later messages and loads do not bring the order back.
    click(QStringLiteral("clearCartButton"));
    // Printing an empty cart while editing only shows the "Cart is empty" error and does not
    // reload the order.
    posBloc->add(PosEvent::PrintBill{});
    EXPECT_TRUE(waitUntil(
        [this] { return snackbarShows(QStringLiteral("Cart is empty"), SnackbarKind::error); }));
    // Restarting the bloc reloads the catalogue, but the recorder still counts one edit request,
    // so the order's lines do not come back.
    posBloc->add(PosEvent::Started{});
    QTest::qWait(50);
    EXPECT_EQ(recorder.count(QStringLiteral("PosEvent.editOrderRequested")), 1);
    EXPECT_TRUE(lines().isEmpty());
    // Editing outlives a cleared cart; only the cancel button ends it.
    EXPECT_TRUE(state().isEditing());

    click(QStringLiteral("cancelEditingButton"));
    EXPECT_FALSE(state().isEditing());
    EXPECT_FALSE(isShown(QStringLiteral("cancelEditingButton")));
    // Once editing has ended, the button goes back to the plain print label.
    EXPECT_EQ(find<QPushButton>(QStringLiteral("printBillButton"))->accessibleName(),
              QStringLiteral("Print Bill"));
}

TEST_F(HomePageTest, WhileAnOrderIsUpdatedTheCounterIgnoresInput)
{
    ControlledPrinting& printing = controlPrinting();
    const ProductModel tea = addProduct(QStringLiteral("Green tea"), 10);
    addProduct(QStringLiteral("Biscuits"), 2.5);
    const Cart sold{
        std::make_shared<const CartItemModel>(CartItemModel{tea.id, tea.name, 10, 0, 2})};
    registry.get<PosRepository>()->recordSale(sold, TaxCalculation::from(sold, {false, 18}), 2);
    open(storedOrder(*registry.get<AppDatabase>(), 1));
    ASSERT_TRUE(waitUntil([this] { return state().isEditing(); }));
    clickOnLine(0, QStringLiteral("incrementButton"));

    printing.held = true;
    click(QStringLiteral("printBillButton"));
    // Because the print is held, the update is still running right after the click.
    ASSERT_TRUE(state().isUpdatingOrder());
    EXPECT_EQ(find<QPushButton>(QStringLiteral("printBillButton"))->accessibleName(),
              QStringLiteral("Updating..."));
    // A copy of the state, taken to check that nothing below changes it.
    const PosState during = state();

    // Every kind of counter input is tried in turn: a card, a category chip, the line buttons,
    // clearing the cart and cancelling the edit.
    tapProduct(QStringLiteral("Biscuits"));
    QTest::mouseClick(find(QStringLiteral("categoryChips"))->findChildren<QPushButton*>().last(),
                      Qt::LeftButton);
    clickOnLine(0, QStringLiteral("incrementButton"));
    clickOnLine(0, QStringLiteral("decrementButton"));
    clickOnLine(0, QStringLiteral("removeLineButton"));
    click(QStringLiteral("clearCartButton"));
    click(QStringLiteral("cancelEditingButton"));
    // A short wait lets any queued handling run before the state is compared.
    QTest::qWait(20);
    EXPECT_EQ(state(), during);

    printing.held = false;
    EXPECT_TRUE(waitUntil([this] {
        return snackbarShows(QStringLiteral("Order updated and bill printed successfully"),
                             SnackbarKind::success);
    }));
    EXPECT_FALSE(state().isEditing());
    // Both panels are enabled again once the update has finished.
    EXPECT_TRUE(find(QStringLiteral("productPanel"))->isEnabled());
    EXPECT_TRUE(find(QStringLiteral("cartPanel"))->isEnabled());
    // The update was stored with the quantity as it was when "Update" was pressed.
    SQLite::Statement quantity(registry.get<AppDatabase>()->database(),
                               "SELECT qty FROM sale_items");
    ASSERT_TRUE(quantity.executeStep());
    // The stored quantity is 3, from the increment made before the update; nothing tried during
    // the update reached the sale.
    EXPECT_EQ(quantity.getColumn(0).getInt64(), 3);
}

TEST_F(HomePageTest, SettingsOpensTheStoreSettingsOnlyOnceTheyAreLoaded)
{
    // Always throws when asked for the settings, so the settings never load.
    struct FailingSettings final : SettingsRepository {
        using SettingsRepository::SettingsRepository;
        StoreSettingsValues getSettings() override
        {
            throw std::runtime_error("disk I/O error");
        }
    };
    auto failing = std::make_shared<FailingSettings>(registry.get<SettingsService>());
    // Registered before the counter is opened, so the counter gets the failing repository.
    registry.registerLazySingleton<SettingsRepository>(
        [failing](ServiceLocator&) { return failing; });
    open();
    // Any dialog would be rejected, but none is expected to open.
    answerDialogs([](QDialog& dialog) { dialog.reject(); });

    click(QStringLiteral("settingsButton"));
    // The press shows only an info notice, and no Store Settings dialog opens afterwards.
    EXPECT_TRUE(snackbarShows(QStringLiteral("Loading settings..."), SnackbarKind::info));
    QTest::qWait(20);
    EXPECT_TRUE(dialogTitles.isEmpty());
}

TEST_F(HomePageTest, SettingsOpensTheStoreSettingsFilledFromTheStore)
{
    registry.get<AppDatabase>()->saveAppSetting(QStringLiteral("shop_name"),
                                                QStringLiteral("Corner Shop"));
    open();
    QString shopName;
    // The handler reads the shop name from the dialog's field and then closes it.
    answerDialogs([&shopName](QDialog& dialog) {
        shopName = dialog.findChild<QLineEdit*>(QStringLiteral("shopNameField"))->text();
        dialog.reject();
    });

    click(QStringLiteral("settingsButton"));
    ASSERT_TRUE(waitUntil([this] { return !dialogTitles.isEmpty(); }));
    EXPECT_EQ(dialogTitles, QStringList{QStringLiteral("Store Settings")});
    // The field is read inside the handler, so the test waits for the value to arrive before
    // comparing it.
    EXPECT_TRUE(waitUntil([&shopName] { return !shopName.isEmpty(); }));
    EXPECT_EQ(shopName, QStringLiteral("Corner Shop"));
}

TEST_F(HomePageTest, GridColumnsAndCartWidthFollowTheWindow)
{
    // Twelve products are enough to fill a first row at the widest column count, which is five.
    for (int index = 0; index < 12; ++index) {
        addProduct(QStringLiteral("Product %1").arg(index, 2, 10, QLatin1Char('0')), 10);
    }
    open();
    const struct {
        int windowWidth;
        int columns;
        int cartWidth;
    } cases[] = {{800, 3, 280}, {1100, 3, 352}, {1101, 4, 352}, {1400, 4, 380}, {1401, 5, 380}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowWidth);
        window.resize(c.windowWidth, 800);
        // The cart reaching its width is taken as the sign that the layout has settled; the extra
        // 20 ms lets the grid lay out too.
        ASSERT_TRUE(
            waitUntil([&] { return find(QStringLiteral("cartPanel"))->width() == c.cartWidth; }));
        QTest::qWait(20);
        const QModelIndex first = grid()->model()->index(0, 0);
        int inFirstRow = 0;
        // Counts the cards whose top matches the first card's top, which gives the number of
        // columns.
        for (int row = 0; row < grid()->model()->rowCount(); ++row) {
            inFirstRow += grid()->visualRect(grid()->model()->index(row, 0)).top() ==
                                  grid()->visualRect(first).top()
                              ? 1
                              : 0;
        }
        EXPECT_EQ(inFirstRow, c.columns);
        const QRectF card = ProductCardDelegate::cardRect(grid()->visualRect(first));
        // The card drawn inside each cell keeps the grid's aspect ratio to within 0.02, whatever
        // the column width.
        EXPECT_NEAR(card.width() / card.height(), ProductGridView::cardAspectRatio, 0.02);
    }
}

namespace {

class CounterBarcodeTest : public HomePageTest {
protected:
    // Products added here are in Tea at price 40 and differ only in name, barcode and stock.
    ProductModel addBarcoded(const QString& name, const QString& barcode, qint64 stock = 10)
    {
        ProductModel product;
        product.name = name;
        product.category = QStringLiteral("Tea");
        product.price = 40;
        product.stock = stock;
        product.barcode = barcode;
        return registry.get<ProductsHelper>()->addProduct(product);
    }

    QLineEdit* search() const { return find<QLineEdit>(QStringLiteral("counterSearchField")); }

    // Sends keys with set gaps between them. Scans arrive with short gaps, and typing uses the gap
    // passed in milliseconds.
    TimedKeys keys;
};

} // namespace

TEST_F(CounterBarcodeTest, AScanAnywhereOnTheCounterAddsTheProductAndNeverTypesIntoTheSearch)
{
    // Soap has no stock, yet a scan of its code still adds it.
    addBarcoded(QStringLiteral("Soap"), QStringLiteral("8901234567890"), 0);
    addProduct(QStringLiteral("Green tea"), 10);
    open();
    search()->setFocus();
    QTest::keyClicks(search(), QStringLiteral("tea"));

    // A fast scan while the search field has focus adds Soap, and the field keeps the text "tea".
    keys.scan(search(), QStringLiteral("8901234567890"));
    EXPECT_EQ(search()->text(), QStringLiteral("tea"));
    ASSERT_EQ(lines().size(), 1);
    EXPECT_EQ(lineText(0), QStringLiteral("Soap x 1 = ₹ 40.00"));
    EXPECT_TRUE(waitUntil([this] { return snackbarShows("Added Soap", SnackbarKind::success); }));

    // Whatever has the focus, and ended by Tab as some scanners do.
    for (QWidget* focus : {static_cast<QWidget*>(grid()), find(QStringLiteral("barcodeButton"))}) {
        focus->setFocus();
        keys.type(focus, QStringLiteral("8901234567890"), 5);
        keys.tab(focus, 5);
        EXPECT_EQ(focus, QApplication::focusWidget());
    }
    EXPECT_EQ(lineText(0), QStringLiteral("Soap x 3 = ₹ 120.00"));
    EXPECT_EQ(search()->text(), QStringLiteral("tea"));

    // An unknown code shows an error and leaves the cart's three items as they were.
    keys.scan(grid(), QStringLiteral("0000000"));
    EXPECT_TRUE(waitUntil(
        [this] { return snackbarShows("No product with barcode 0000000", SnackbarKind::error); }));
    EXPECT_EQ(state().totalItems(), 3);
}

TEST_F(CounterBarcodeTest, TypedSlowlyTheCodeIsSearchTextAndEnterAddsItsProduct)
{
    addBarcoded(QStringLiteral("Soap"), QStringLiteral("8901234567890"));
    open();
    search()->setFocus();
    // At 150 ms per key the code is treated as typing: it becomes the search text and adds
    // nothing.
    keys.type(search(), QStringLiteral("8901234567890"), 150);
    EXPECT_TRUE(waitUntil([this] { return search()->text() == "8901234567890"; }));
    EXPECT_EQ(state().searchQuery, QStringLiteral("8901234567890"));
    EXPECT_TRUE(lines().isEmpty());

    // Enter then adds the product whose barcode equals the search text.
    keys.enter(search(), 150);
    ASSERT_EQ(lines().size(), 1);
    EXPECT_EQ(lineText(0), QStringLiteral("Soap x 1 = ₹ 40.00"));
}

TEST_F(CounterBarcodeTest, TheBarcodeButtonTakesATypedOrAScannedCode)
{
    addBarcoded(QStringLiteral("Soap"), QStringLiteral("8901234567890"));
    open();
    answerDialogs([this](QDialog& dialog) {
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("barcodeEntryField"));
        auto* add = dialog.findChild<QPushButton*>(QStringLiteral("barcodeEntryAddButton"));
        // The field and the button expose their visible text as accessible names, and the button
        // stays disabled until something is typed.
        EXPECT_EQ(field->accessibleName(), field->placeholderText());
        EXPECT_EQ(add->accessibleName(), add->text());
        EXPECT_FALSE(add->isEnabled());
        if (lines().isEmpty()) {
            // The first round types the code with spaces around it, and it still matches, so the
            // entry is trimmed. The second round scans into the field instead.
            QTest::keyClicks(field, QStringLiteral(" 8901234567890 "));
            QTest::mouseClick(add, Qt::LeftButton);
        } else {
            keys.scan(field, QStringLiteral("8901234567890"));
        }
    });
    // Each round adds one Soap, so the total reaches 1 and then 2.
    for (int time = 1; time <= 2; ++time) {
        click(QStringLiteral("barcodeButton"));
        EXPECT_TRUE(waitUntil([this, time] { return state().totalItems() == time; }));
    }
    EXPECT_EQ(dialogTitles, (QStringList{"Scan or type a barcode", "Scan or type a barcode"}));
    // Both dialogs close once their code has been added.
    EXPECT_TRUE(waitUntil([this] { return window.findChild<QDialog*>() == nullptr; }));
}

TEST_F(CounterBarcodeTest, SeveralProductsWithTheCodeAreOfferedForTheCashierToChoose)
{
    addBarcoded(QStringLiteral("Ghee 500g"), QStringLiteral("ABC-1"));
    // Both products share a code, so a scan cannot decide alone.
    addBarcoded(QStringLiteral("Ghee 1 & 2L"), QStringLiteral("ABC-1"));
    open();
    QStringList offered;
    answerDialogs([&offered](QDialog& dialog) {
        QList<QPushButton*> choices =
            dialog.findChildren<QPushButton*>(QStringLiteral("barcodeChoiceButton"));
        for (QPushButton* choice : choices) {
            offered << choice->accessibleName();
        }
        QTest::mouseClick(choices.at(0), Qt::LeftButton);
    });
    keys.scan(grid(), QStringLiteral("ABC-1"));
    EXPECT_TRUE(waitUntil([this] { return state().totalItems() == 1; }));
    EXPECT_EQ(dialogTitles, QStringList{"Choose a product"});
    // The choices are offered in name order ("1" before "5"), not in the order the products were
    // added. Each reads name · ₹ price, and picking the first adds Ghee 1 & 2L.
    EXPECT_EQ(offered, (QStringList{"Ghee 1 & 2L · ₹ 40", "Ghee 500g · ₹ 40"}));
    EXPECT_EQ(lineText(0), QStringLiteral("Ghee 1 & 2L x 1 = ₹ 40.00"));
}
