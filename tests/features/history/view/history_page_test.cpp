// The order history screen in the real application window, driven with clicks: opening an order,
// a duplicate bill on the loopback printer, editing it on the counter, clearing with and without
// confirming, the summary for each kind of order, and PNG renders for people to look at.

#include "features/history/view/history_page.h"

#include "app/app_router.h"
#include "app/app_routes.h"
#include "data/helper/category_helper.h"
#include "data/helper/products_helper.h"
#include "data/helper/sales_helper.h"
#include "features/history/bloc/history_bloc.h"
#include "features/history/domain/history_service.h"
#include "features/history/stored_orders.h"
#include "features/history/view/order_list_view.h"
#include "features/history/view/order_tile_text.h"
#include "features/home/bloc/pos_bloc.h"
#include "features/home/view/home_route.h"
#include "printing/printing_test_support.h"
#include "printing/storage/printer_repository.h"
#include "printing/tickets/receipt_print_service.h"
#include "support/accessibility.h"
#include "support/app_screen_fixture.h"
#include "support/quick_taps.h"
#include "support/recorders.h"
#include "virtual_printer/escpos_text.h"
#include "virtual_printer/virtual_printer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include <SQLiteCpp/Statement.h>

using namespace historytest;
using namespace std::chrono_literals;

namespace {

// Where the screen asked to go, with what it handed over.
class HandOverNavigator final : public AppNavigator {
public:
    // Records each navigation instead of moving anywhere. `locations` and `extras` grow together,
    // so the same index pairs a place with what was handed to it.
    void go(const QString& location, const QVariant& extra) override
    {
        locations.append(location);
        extras.append(extra);
    }

    QStringList locations;
    QVariantList extras;
};

class HistoryScreenTest : public AppScreenFixture {
protected:
    // The recorder watches every bloc for the test's whole life. The destructor detaches it before
    // the recorder member is destroyed.
    HistoryScreenTest() { BlocBase::setObserver(&recorder); }

    ~HistoryScreenTest() override { BlocBase::setObserver(nullptr); }

    HistoryBloc& history() { return app->blocs().get<HistoryBloc>(); }
    SQLite::Database& db() { return registry.get<AppDatabase>()->database(); }

    // Goes to the history and waits until its list has loaded.
    void openHistory()
    {
        // Counts the loads started before this visit, so the wait needs a new start rather than
        // one left from an earlier visit, and a status that is no longer loading.
        const qsizetype loadsBefore = recorder.count(QStringLiteral("HistoryEvent.started"));
        app->router().go(QStringLiteral("/history"));
        ASSERT_TRUE(waitUntil([&] {
            return recorder.count(QStringLiteral("HistoryEvent.started")) > loadsBefore &&
                   history().state().status != ApiFetchStatus::loading;
        }));
    }

    OrderListView* list() const { return find<OrderListView>(QStringLiteral("orderList")); }

    void tapOrder(int row)
    {
        // Scrolls the row into view first, so its header rectangle is on screen when the centre is
        // clicked.
        list()->scrollTo(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->headerRect(row).center());
    }

    // Taps the order in `row` and waits until its lines are on show.
    void openOrder(int row)
    {
        // The wait needs both a finished line load and a visible lines section, since either can
        // come first.
        tapOrder(row);
        ASSERT_TRUE(waitUntil([this] {
            const QWidget* section = find(QStringLiteral("orderItemsSection"));
            return history().state().itemsStatus != ApiFetchStatus::loading && section != nullptr &&
                   section->isVisible();
        }));
        QTest::qWait(250);
    }

    void click(const QString& name)
    {
        // A missing or hidden button fails the test with its object name, instead of clicking a
        // null pointer.
        auto* button = find<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << qPrintable(name);
        ASSERT_TRUE(button->isVisible()) << qPrintable(name);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QString text(const QString& labelName) const
    {
        const auto* label = find<QLabel>(labelName);
        // A label that is missing or not visible in the window reads as an empty string, so tests
        // compare against an empty QString to mean "not shown".
        return label != nullptr && label->isVisibleTo(window()) ? label->text() : QString();
    }

    bool snackbarShows(const QString& message, SnackbarKind kind) const
    {
        return AppSnackbar::current() == SnackbarMessage{message, kind};
    }

    // Answers the next dialog with the button called `buttonName`, once it is shown.
    void answerDialogWith(const QString& buttonName)
    {
        // The hook sees each dialog as it opens and stays set until it is replaced. The click is
        // posted with a zero-delay timer, so it lands once the dialog is running its own event
        // loop.
        AppDialogs::setTestHook([this, buttonName](QDialog& dialog) {
            dialogTitles.append(dialog.windowTitle());
            QTimer::singleShot(0, &dialog, [&dialog, buttonName] {
                QTest::mouseClick(dialog.findChild<QAbstractButton*>(buttonName), Qt::LeftButton);
            });
        });
    }

    // A history page of its own that hands orders to `navigator`, shown as a window, with its
    // first order open and ready to edit.
    std::unique_ptr<HistoryPage> pageWithFirstOrderOpen(AppNavigator& navigator)
    {
        // The page shares the app's HistoryBloc but reports navigation to the given navigator, not
        // to the app router.
        auto page = std::make_unique<HistoryPage>(history(), navigator);
        page->resize(900, 700);
        page->show();
        page->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
        // Waits for the list to load, then opens row 0. Edit becomes enabled only once that
        // order's lines are loaded; when they cannot be read it stays off.
        EXPECT_TRUE(waitUntil([&] { return history().state().status == ApiFetchStatus::success; }));
        auto* orders = page->findChild<OrderListView*>(QStringLiteral("orderList"));
        auto* edit = page->findChild<QAbstractButton*>(QStringLiteral("editOrderButton"));
        QTest::mouseClick(orders->viewport(), Qt::LeftButton, {}, orders->headerRect(0).center());
        EXPECT_TRUE(waitUntil([&] { return edit->isVisible() && edit->isEnabled(); }));
        return page;
    }

    void renderAtBothSizes(const QString& name)
    {
        // For each window size, waits 400 ms after the resize and then saves a grab of the window.
        for (const QSize& size : windowSizes) {
            window()->resize(size);
            QTest::qWait(400);
            save(window()->grab().toImage(), name, size);
        }
    }

    EventRecorder recorder;
    QStringList dialogTitles;
};

} // namespace

// Hour 0 shows as 12 AM and hour 12 as 12 PM. The hour has no leading zero and the minutes always
// have two digits. Dates are day first with four-digit years.
TEST(OrderTileText, TwelveHourClockAndDayFirstDate)
{
    const struct {
        QTime time;
        const char* label;
    } cases[] = {{{0, 15}, "12:15 AM"}, {{9, 5}, "9:05 AM"},   {{11, 59}, "11:59 AM"},
                 {{12, 5}, "12:05 PM"}, {{13, 40}, "1:40 PM"}, {{23, 0}, "11:00 PM"}};
    for (const auto& c : cases) {
        EXPECT_EQ(OrderTileText::_timeLabel(QDateTime(QDate(2026, 3, 5), c.time)), c.label);
    }
    EXPECT_EQ(OrderTileText::_formatDate(QDateTime(QDate(2026, 3, 5), QTime(9, 5))), "05/03/2026");
}

TEST_F(HistoryScreenTest, OpenReprintAndEditOnTheCounter)
{
    VirtualPrinter printer;
    ASSERT_TRUE(printer.listen());
    registry.get<PrinterRepository>()->saveSelectedPrinter(printingtest::networkPrinter(printer));
    // Stores a real sale through the app: 3 of a product priced 12.50 in a Tea category. It gives
    // back the product and the sale.
    const auto [tea, sale] =
        storeSaleOf(QStringLiteral("Tea"), QStringLiteral("Masala Chai"), 12.5, 3);

    openHistory();
    EXPECT_EQ(text(QStringLiteral("storedOrdersCount")), "1 order(s) available");
    openOrder(0);
    EXPECT_EQ(text(QStringLiteral("orderItemQty")), "3");
    // 12.50 × 3 = 37.50, shown as the line total.
    EXPECT_EQ(text(QStringLiteral("orderItemDetail")), "₹12.50 x 3");
    EXPECT_EQ(text(QStringLiteral("orderItemTotal")), "₹37.50");

    click(QStringLiteral("printDuplicateButton"));
    ASSERT_TRUE(waitUntil(
        [&] {
            return snackbarShows(QStringLiteral("Duplicate bill printed successfully"),
                                 SnackbarKind::success);
        },
        15s));
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_TRUE(
        escpostext::render(printer.jobs().first()).join('\n').contains("*** DUPLICATE BILL ***"));
    // The print button is enabled again once the bill has printed.
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("printDuplicateButton"))->isEnabled());

    click(QStringLiteral("editOrderButton"));
    // Editing moves the app to /home. The counter then edits this sale's number and id, with a
    // one-line cart holding the same product at quantity 3.
    ASSERT_TRUE(waitUntil([this] { return app->blocs().get<PosBloc>().state().isEditing(); }));
    EXPECT_EQ(app->router().location(), "/home");
    const PosState& counter = app->blocs().get<PosBloc>().state();
    EXPECT_EQ(counter.editingOrderNumber, sale.orderNumber);
    EXPECT_EQ(counter.editingOrderId, history().state().orders.first().id);
    ASSERT_EQ(counter.cartItems.size(), 1);
    EXPECT_EQ(counter.cartItems.first()->productId, tea.id);
    EXPECT_EQ(counter.cartItems.first()->qty, 3);
}

TEST_F(HistoryScreenTest, EditHandsTheOrderAndItsLinesToTheCounter)
{
    // Stored with the default time and no product id, so the handed line has no product.
    storeOrder(db(), {.number = 4, .total = 20, .lines = {{"Green Tea", 2, 10, 20}}});
    HandOverNavigator navigator;
    const std::unique_ptr<HistoryPage> page = pageWithFirstOrderOpen(navigator);
    QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("editOrderButton")),
                      Qt::LeftButton);

    ASSERT_EQ(navigator.locations, QStringList{"/home"});
    // Decodes what the page handed over with the home route's own reader, so the test checks the
    // form the counter reads.
    const std::optional<OrderToEdit> handed = HomeRoute::orderToEdit(navigator.extras.first());
    ASSERT_TRUE(handed.has_value());
    EXPECT_EQ(handed->order, history().state().orders.first());
    EXPECT_EQ(handed->items, (QList<OrderItemModel>{{std::nullopt, "Green Tea", 2, 10, 20}}));
}

TEST_F(HistoryScreenTest, OpenOrderButtonsAreReachedByTabAndByAssistiveTechnology)
{
    storeOrder(db(), {.number = 4, .total = 20, .lines = {{"Green Tea", 2, 10, 20}}});
    HandOverNavigator navigator;
    const std::unique_ptr<HistoryPage> page = pageWithFirstOrderOpen(navigator);
    auto* orders = page->findChild<OrderListView*>(QStringLiteral("orderList"));
    auto* print = page->findChild<QAbstractButton*>(QStringLiteral("printDuplicateButton"));
    auto* edit = page->findChild<QAbstractButton*>(QStringLiteral("editOrderButton"));

    // Both buttons are reached through the accessibility tree and carry the names checked below.
    const QSet<QObject*> reached = accessibleObjectsUnder(page.get());
    EXPECT_TRUE(reached.contains(print));
    EXPECT_TRUE(reached.contains(edit));
    EXPECT_EQ(accessibleNameOf(print), QStringLiteral("Print Duplicate Bill"));
    EXPECT_EQ(accessibleNameOf(edit), QStringLiteral("Edit Order"));

    orders->setFocus();
    // Tab goes from the list to Print and then to Edit.
    QTest::keyClick(orders, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), print);
    QTest::keyClick(print, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit);

    const qsizetype reprints = recorder.count(QStringLiteral("HistoryEvent.reprintRequested"));
    ASSERT_TRUE(pressByAccessibleAction(print));
    EXPECT_TRUE(waitUntil([&] {
        return recorder.count(QStringLiteral("HistoryEvent.reprintRequested")) == reprints + 1;
    }));
    // Edit is pressed only once it is enabled again after the reprint, which can take up to 15
    // seconds.
    ASSERT_TRUE(waitUntil([&] { return edit->isEnabled(); }, 15s));
    ASSERT_TRUE(pressByAccessibleAction(edit));
    EXPECT_TRUE(waitUntil([&] { return navigator.locations == QStringList{"/home"}; }));
}

TEST_F(HistoryScreenTest, QuickTapsOnAHeaderEachOpenOrClose)
{
    storeOrder(db(), {.number = 1, .total = 10, .lines = {{"Biscuits", 1, 10, 10}}});
    openHistory();
    window()->show();
    // Three quick taps give three events, open, close and open, so the order ends open. None of
    // the taps is merged or dropped.
    quickTaps(list()->viewport(), list()->headerRect(0).center(), 3);
    EXPECT_EQ(recorder.count(QStringLiteral("HistoryEvent.orderExpanded")), 3);
    EXPECT_TRUE(history().state().expandedOrderId.has_value());
}

TEST_F(HistoryScreenTest, LinesThatCannotBeReadKeepEditOffButReprintOn)
{
    storeOrder(db(), {.number = 1, .total = 10, .lines = {{"Biscuits", 1, 10, 10}}});
    openHistory();
    // The lines table is dropped after the list has loaded, so only the line read fails.
    db().exec("DROP TABLE sale_items");

    openOrder(0);
    EXPECT_EQ(history().state().itemsStatus, ApiFetchStatus::failure);
    EXPECT_TRUE(snackbarShows(QStringLiteral("no such table: sale_items"), SnackbarKind::error));
    EXPECT_EQ(text(QStringLiteral("orderItemQty")), QString());
    // Without lines there is nothing to edit, but a reprint can still be asked for.
    EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("editOrderButton"))->isEnabled());
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("printDuplicateButton"))->isEnabled());
    // The message was shown once: closing the order does not bring it back.
    AppSnackbar::showInfo(QStringLiteral("between"));
    // Closing the order must not show the error again; the info message put up just before stays
    // current.
    history().add(HistoryEvent::OrderExpanded{*history().state().expandedOrderId});
    EXPECT_EQ(history().state().expandedOrderId, std::nullopt);
    EXPECT_EQ(AppSnackbar::current(), (SnackbarMessage{"between", SnackbarKind::info}));
}

TEST_F(HistoryScreenTest, TheSummaryFollowsWhatTheOrderKnowsOfItsTax)
{
    storeOrder(db(), {.number = 1,
                      .createdAt = "2025-03-07T09:00:00.000",
                      .total = 50,
                      .taxDetailsKnown = false,
                      .lines = {{"Old stock", 5, 10, 50}}});
    // Newest first, so row 0 is #3 (taxed), row 1 is #2 (tax known to be off) and row 2 is #1 (tax
    // details unknown).
    storeOrder(db(), {.number = 2,
                      .createdAt = "2025-03-07T10:00:00.000",
                      .total = 40,
                      .subtotal = 40,
                      .lines = {{"Tea", 4, 10, 40}}});
    storeOrder(db(), {.number = 3,
                      .createdAt = "2025-03-07T11:00:00.000",
                      .total = 105,
                      .subtotal = 100,
                      .taxEnabled = true,
                      .taxPercentage = 5,
                      .taxAmount = 5,
                      .lines = {{"Rice", 1, 100, 100}}});
    openHistory();

    const struct {
        int row;
        QStringList labels;
        QString total;
    } cases[] = {
        {0, {"Subtotal", "Tax (5.00%)", "Total"}, "₹105.00"},
        {1, {"Subtotal", "", "Total"}, "₹40.00"},
        {2, {"", "", "TOTAL AMOUNT"}, "₹50.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        openOrder(c.row);
        EXPECT_EQ((QStringList{text("summarySubtotalLabel"), text("summaryTaxLabel"),
                               text("summaryTotalLabel")}),
                  c.labels);
        EXPECT_EQ(text(QStringLiteral("summaryTotalValue")), c.total);
        if (c.row == 0) {
            renderAtBothSizes(QStringLiteral("history-expanded-tax"));
        } else if (c.row == 2) {
            renderAtBothSizes(QStringLiteral("history-expanded-no-tax-details"));
        }
    }
}

TEST_F(HistoryScreenTest, ClearAllAsksFirstAndCancelSendsNothing)
{
    // The Tea category is created here and checked after the clear, to show that clearing orders
    // leaves categories alone.
    registry.get<CategoryHelper>()->addCategory(QStringLiteral("Tea"));
    storeOrder(db(), {.number = 1, .total = 10, .lines = {{"Tea", 1, 10, 10}}});
    storeOrder(db(), {.number = 2,
                      .createdAt = "2025-03-07T22:00:00.000",
                      .total = 10,
                      .lines = {{"Tea", 1, 10, 10}}});
    openHistory();
    openOrder(0);

    // Cancelling sends no clear event and leaves both orders listed.
    answerDialogWith(QStringLiteral("cancelClearButton"));
    click(QStringLiteral("clearAllButton"));
    ASSERT_TRUE(waitUntil([this] { return !dialogTitles.isEmpty(); }));
    QTest::qWait(100);
    EXPECT_EQ(dialogTitles, QStringList{"Clear all stored orders?"});
    EXPECT_EQ(recorder.count(QStringLiteral("HistoryEvent.clearOrders")), 0);
    EXPECT_EQ(history().state().orders.size(), 2);

    answerDialogWith(QStringLiteral("confirmClearButton"));
    click(QStringLiteral("clearAllButton"));
    ASSERT_TRUE(waitUntil([this] {
        return snackbarShows(QStringLiteral("Order history cleared successfully"),
                             SnackbarKind::success);
    }));
    EXPECT_EQ(recorder.count(QStringLiteral("HistoryEvent.clearOrders")), 1);
    EXPECT_EQ(text(QStringLiteral("storedOrdersCount")), "0 order(s) available");
    EXPECT_EQ(text(QStringLiteral("historyEmptyTitle")), "No stored orders found");
    EXPECT_EQ(rowsAsText(db(), "SELECT COUNT(*) FROM sale_orders"), std::vector<std::string>{"0"});
    EXPECT_EQ(rowsAsText(db(), "SELECT name FROM categories WHERE name = 'Tea'"),
              std::vector<std::string>{"Tea"});
    renderAtBothSizes(QStringLiteral("history-empty"));
}

TEST_F(HistoryScreenTest, RendersTheListAndTheClearDialog)
{
    for (int number = 1; number <= 150; ++number) {
        // Order n is placed 311 × n seconds after 08:00. #150 falls at 08:00 + 46650 s = 20:57:30,
        // shown as 8:57 PM, with total 20 × 150 + 0.5 = 3000.50.
        const QTime time = QTime(8, 0).addSecs(number * 311);
        storeOrder(db(),
                   {.number = number,
                    .createdAt = QStringLiteral("2026-03-05T%1.000").arg(time.toString("HH:mm:ss")),
                    .total = 20.0 * number + 0.5,
                    .lines = {{"Tea", 1, 10, 10}}});
    }
    openHistory();
    // Only 100 of the 150 orders are listed and counted, starting from the newest, #150.
    EXPECT_EQ(text(QStringLiteral("storedOrdersCount")), "100 order(s) available");
    EXPECT_EQ(list()->model()->rowCount(), 100);
    EXPECT_EQ(list()->model()->index(0, 0).data().toString(),
              "Order #150, Paid, 05/03/2026 8:57 PM, ₹3000.50");
    renderAtBothSizes(QStringLiteral("history-list"));
    for (const QSize& size : windowSizes) {
        window()->resize(size);
        QTest::qWait(400);
        // Clicks Clear all for each window size and saves a render of the clear dialog for that
        // size.
        saveWithDialog(
            QStringLiteral("history-clear-dialog"), size,
            [this] { click(QStringLiteral("clearAllButton")); }, 300);
    }
}
