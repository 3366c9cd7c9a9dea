/*
 * Lets screen tests drive the real counter page in a window of its own, over a registry built on a
 * temporary folder. Dialogs are answered through a test hook, snack bars show in the window, and
 * bloc events are recorded so tests can wait on them. ControlledPrinting wraps the registered
 * PosRepository: data calls pass through to it, while each printing call only waits and then
 * succeeds or throws as the test sets. A test may call controlPrinting, then open, then drive the
 * page with click, tapProduct, answerDialogs and the line helpers. The process-wide hooks set in
 * the constructor are cleared in the destructor.
 */
#pragma once

#include "composition/injection.h"
#include "composition/service_locator.h"
#include "data/database/app_database.h"
#include "data/database/order_mapper.h"
#include "data/helper/category_helper.h"
#include "data/helper/products_helper.h"
#include "features/data_transfer/bloc/data_transfer_bloc.h"
#include "features/home/bloc/pos_bloc.h"
#include "features/home/domain/pos_repository.h"
#include "features/home/view/cart_line_tile.h"
#include "features/home/view/home_page.h"
#include "features/home/view/product_grid_view.h"
#include "features/settings/bloc/settings_bloc.h"
#include "printing/setup/printer_exception.h"
#include "shared/bloc/bloc_observer.h"
#include "shared/navigation/app_navigator.h"
#include "shared/ui/app_snackbar.h"
#include "shared/ui/show_app_dialog.h"
#include "support/wait.h"

#include <QCoroTimer>
#include <QDeadlineTimer>
#include "support/recorders.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace countertest {

using namespace std::chrono_literals;

// The real checkout over the real database, except that printing a bill or an updated order
// ends as the test says, and can be held until the test lets it go.
class ControlledPrinting final : public PosRepository {
public:
    // printed lets a printing call return normally; the other two make it throw, one as a printer
    // fault and one as a storage error.
    enum class Outcome { printed, printerFailed, notStored };

    explicit ControlledPrinting(std::shared_ptr<PosRepository> real)
        : _real(std::move(real))
    {
    }

    // Reading products, categories and barcodes, storing sales and working out bills all go to the
    // real repository. Stock and orders therefore change as in a real checkout.
    QList<ProductPtr> getProducts() override { return _real->getProducts(); }
    QStringList getCategories() override { return _real->getCategories(); }
    QList<ProductPtr> findProductsByBarcode(const QString& barcode) override
    {
        return _real->findProductsByBarcode(barcode);
    }
    RecordedSaleModel recordSale(const Cart& items, const TaxCalculation& bill,
                                 qint64 totalItems) override
    {
        return _real->recordSale(items, bill, totalItems);
    }
    void updateSale(const Cart& items, const QString& orderId, const TaxCalculation& bill,
                    qint64 totalItems, const std::optional<Payment>& payment) override
    {
        _real->updateSale(items, orderId, bill, totalItems, payment);
    }

    TaxCalculation billFor(const Cart& items) override { return _real->billFor(items); }
    bool hasCashDrawer() override { return _real->hasCashDrawer(); }
    // Opening the drawer, printing a bill and reprinting an updated order send nothing to any
    // printer; each ends as _finish decides.
    QCoro::Task<void> openCashDrawer() override { co_await _finish(); }
    QCoro::Task<void> printBill(Cart /*items*/, std::optional<Payment> /*payment*/) override
    {
        co_await _finish();
    }
    QCoro::Task<void> printUpdatedBill(QDateTime /*createdAt*/, Cart /*items*/,
                                       qint64 /*orderNumber*/, TaxCalculation /*bill*/,
                                       std::optional<Payment> /*payment*/) override
    {
        co_await _finish();
    }

    // held is re-read every 10 ms, so clearing it releases a waiting call. outcome is read only
    // after the wait, so it can be changed while a call is held.
    Outcome outcome = Outcome::printed;
    bool held = false;

private:
    QCoro::Task<void> _finish()
    {
        // A held call is released after at most 10 seconds, so a test that forgets to let go does
        // not hang; the outcome is then applied as usual.
        const QDeadlineTimer limit(10s);
        while (held && !limit.hasExpired()) {
            co_await QCoro::sleepFor(10ms);
        }
        switch (outcome) {
        case Outcome::printed:
            co_return;
        case Outcome::printerFailed:
            // A printer failure is thrown as PrinterException, while notStored throws a plain
            // runtime error. The two kinds reach the caller as different exception types.
            throw PrinterException(
                QStringLiteral("Printer is not reachable. Ensure it is powered on and connected."));
        case Outcome::notStored:
            throw std::runtime_error("database is locked");
        }
    }

    std::shared_ptr<PosRepository> _real;
};

// The order stored with `orderNumber` and its lines, as the history hands them over.
inline OrderToEdit storedOrder(AppDatabase& database, qint64 orderNumber)
{
    SQLite::Database& db = database.database();
    // The order is looked up by its number, and its lines by the order's id in the order they were
    // inserted.
    SQLite::Statement orderRow(db, "SELECT * FROM sale_orders WHERE order_number = ?");
    orderRow.bind(1, static_cast<int64_t>(orderNumber));
    EXPECT_TRUE(orderRow.executeStep());
    OrderToEdit edit{OrderMapper::orderFromRow(orderRow), {}};
    SQLite::Statement itemRows(db, "SELECT * FROM sale_items WHERE order_id = ? ORDER BY rowid");
    itemRows.bind(1, edit.order.id.toStdString());
    while (itemRows.executeStep()) {
        edit.items.append(OrderMapper::itemFromRow(itemRows));
    }
    return edit;
}

// The counter in a window of its own, over the real state machines, services and a real database
// file. Dialogs are answered by the test; snack bars show in the window.
class CounterScreenFixture : public ::testing::Test {
protected:
    CounterScreenFixture()
    {
        // Everything below resolves from the registry, so it is configured first, over the
        // temporary folder.
        configureDependencies(registry, folder.path());
        // The database is prepared before any category or product is written.
        registry.get<AppDatabase>()->init();
        // Products need a category; addProduct puts them here unless told otherwise.
        addCategory(QStringLiteral("Tea"));
        window.resize(1280, 800);
        // The layout is owned by the window, and open() adds each page to it. Zero margins let the
        // page fill the window.
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        // The snack bar host and the bloc observer are process-wide. Pointing them at this window
        // and recorder lets tests read snack bars and wait for events.
        AppSnackbar::setHost(&window);
        BlocBase::setObserver(&recorder);
    }

    ~CounterScreenFixture() override
    {
        // Cleared in the reverse of the constructor's order, so no later test finds the observer,
        // hook or host still pointing at this fixture's destroyed objects.
        BlocBase::setObserver(nullptr);
        AppDialogs::setTestHook({});
        AppSnackbar::setHost(nullptr);
    }

    // Puts printing in the test's hands. Call before open().
    ControlledPrinting& controlPrinting()
    {
        // The wrapper takes the repository registered now and is then registered over it. Later
        // lookups of PosRepository get the wrapper, which still calls the real one. The returned
        // reference stays valid because the registry's factory keeps the shared pointer.
        auto controlled = std::make_shared<ControlledPrinting>(registry.get<PosRepository>());
        registry.registerLazySingleton<PosRepository>(
            [controlled](ServiceLocator&) { return controlled; });
        return *controlled;
    }

    // Shows a new counter screen and waits until the loads it starts have been answered.
    HomePage* open(std::optional<OrderToEdit> orderToEdit = std::nullopt)
    {
        // The blocs are taken once, so a second open builds a new page over the same state
        // machines.
        if (posBloc == nullptr) {
            posBloc = registry.get<PosBloc>();
            settingsBloc = registry.get<SettingsBloc>();
            dataBloc = registry.get<DataTransferBloc>();
        }
        // A Started event may already be recorded from an earlier open, so the wait looks for one
        // more than the count taken here.
        const qsizetype loadsBefore = recorder.count(QStringLiteral("SettingsEvent.started"));
        page = new HomePage(*posBloc, *settingsBloc, *dataBloc, navigator, std::move(orderToEdit));
        window.layout()->addWidget(page);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Waits until the new page's settings load has been recorded and neither bloc is still
        // loading.
        EXPECT_TRUE(waitUntil([this, loadsBefore] {
            return recorder.count(QStringLiteral("SettingsEvent.started")) > loadsBefore &&
                   posBloc->state().status != ApiFetchStatus::loading &&
                   settingsBloc->state().status != ApiFetchStatus::loading;
        }));
        return page;
    }

    // Answers the next dialogs, each once the screen is waiting for it, as a person would.
    void answerDialogs(std::function<void(QDialog&)> answer)
    {
        // The hook stays until replaced and handles every later dialog, recording each title
        // first. The answer runs from a zero-delay timer on the next pass of the event loop. The
        // timer is tied to the dialog, so the answer is dropped if the dialog is destroyed first.
        AppDialogs::setTestHook([this, answer = std::move(answer)](QDialog& dialog) {
            dialogTitles.append(dialog.windowTitle());
            QTimer::singleShot(0, &dialog, [&dialog, answer] { answer(dialog); });
        });
    }

    // Searches the whole window by object name and returns null when nothing matches.
    template <typename T = QWidget> T* find(const QString& name) const
    {
        return window.findChild<T*>(name);
    }

    QString textOf(const QString& labelName) const { return find<QLabel>(labelName)->text(); }

    // Visibility is judged relative to the window, so it does not depend on whether the window
    // itself is on screen.
    bool isShown(const QString& name) const { return find(name)->isVisibleTo(&window); }

    // A missing button fails the test and leaves this helper without clicking.
    void click(const QString& buttonName) const
    {
        auto* button = find<QAbstractButton>(buttonName);
        ASSERT_NE(button, nullptr) << qPrintable(buttonName);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    CategoryModel addCategory(const QString& name)
    {
        return registry.get<CategoryHelper>()->addCategory(name);
    }

    // Stock defaults to 10 and the category to Tea, which the constructor adds.
    ProductModel addProduct(const QString& name, double price, qint64 stock = 10,
                            const QString& category = QStringLiteral("Tea"))
    {
        ProductModel product;
        product.name = name;
        product.category = category;
        product.price = price;
        product.stock = stock;
        return registry.get<ProductsHelper>()->addProduct(product);
    }

    // Stored as "true" or "false" text. The settings bloc is then told to reload, and its state
    // changes only once that event is handled.
    void setTax(bool enabled, const QString& percentage)
    {
        auto database = registry.get<AppDatabase>();
        database->saveAppSetting(QStringLiteral("tax_enabled"),
                                 enabled ? QStringLiteral("true") : QStringLiteral("false"));
        database->saveAppSetting(QStringLiteral("tax_percentage"), percentage);
        settingsBloc->add(SettingsEvent::Started{});
    }

    ProductGridView* grid() const { return find<ProductGridView>(QStringLiteral("productGrid")); }

    // Matches a card by the text of column 0. If none matches, the test fails and an invalid index
    // is returned.
    QModelIndex cardOf(const QString& productName) const
    {
        const QAbstractItemModel* model = grid()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == productName) {
                return model->index(row, 0);
            }
        }
        ADD_FAILURE() << "no card for " << qPrintable(productName);
        return {};
    }

    void tapProduct(const QString& productName) const
    {
        const QModelIndex card = cardOf(productName);
        // The card is scrolled into view first, so its rectangle lies inside the viewport where
        // the click lands at its centre.
        grid()->scrollTo(card);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualRect(card).center());
    }

    // The cart's tiles on show, top to bottom.
    QList<CartLineTile*> lines() const
    {
        QList<CartLineTile*> shown;
        for (CartLineTile* tile : window.findChildren<CartLineTile*>()) {
            if (tile->isVisibleTo(&window)) {
                shown.append(tile);
            }
        }
        // findChildren does not give screen order, so the tiles are sorted by their top edge in
        // window coordinates.
        std::sort(shown.begin(), shown.end(), [this](const QWidget* a, const QWidget* b) {
            return a->mapTo(&window, QPoint()).y() < b->mapTo(&window, QPoint()).y();
        });
        return shown;
    }

    // A line as "name x quantity = amount".
    QString lineText(int index) const
    {
        // The name and amount are read from accessible names, the quantity from the shown text.
        const CartLineTile* tile = lines().at(index);
        return QStringLiteral("%1 x %2 = %3")
            .arg(tile->findChild<QLabel*>(QStringLiteral("cartLineName"))->accessibleName(),
                 tile->findChild<QLabel*>(QStringLiteral("cartLineQuantity"))->text(),
                 tile->findChild<QLabel*>(QStringLiteral("cartLineAmount"))->accessibleName());
    }

    void clickOnLine(int index, const QString& buttonName) const
    {
        auto* button = lines().at(index)->findChild<QToolButton*>(buttonName);
        ASSERT_NE(button, nullptr) << qPrintable(buttonName);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    bool snackbarShows(const QString& text, SnackbarKind kind) const
    {
        // True only while the snack bar on show has exactly this text and kind.
        return AppSnackbar::current() == SnackbarMessage{text, kind};
    }

    // Declared first so it is destroyed last, after the registry that holds the database kept in
    // it.
    QTemporaryDir folder;
    ServiceLocator registry;
    std::shared_ptr<PosBloc> posBloc;
    std::shared_ptr<SettingsBloc> settingsBloc;
    std::shared_ptr<DataTransferBloc> dataBloc;
    EventRecorder recorder;
    RecordingNavigator navigator;
    QStringList dialogTitles;
    // The window is destroyed before the fields above it, taking the page it owns with it, while
    // the blocs and navigator the page was built over still exist.
    QWidget window;
    // Owned by the window through its layout; the pointer is kept only for the test's use.
    HomePage* page = nullptr;
};

} // namespace countertest
