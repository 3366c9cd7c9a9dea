// The order history's state machine over the real service, database and receipt printing, with
// the loopback printer as the selected printer. The repository is a mock that passes every call
// on to the real service unless a test makes it fail, so tests can also count the reads.

#include "features/history/bloc/history_bloc.h"

#include "composition/injection.h"
#include "composition/service_locator.h"
#include "data/database/app_database.h"
#include "data/helper/sales_helper.h"
#include "features/history/domain/history_service.h"
#include "features/history/stored_orders.h"
#include "printing/printing_test_support.h"
#include "printing/setup/printer_exception.h"
#include "printing/storage/printer_repository.h"
#include "printing/tickets/receipt_print_service.h"
#include "shared/result/business_rule_error.h"
#include "support/effect_log.h"
#include "support/scoped_time_zone.h"
#include "support/temp_database.h"
#include "support/wait.h"
#include "virtual_printer/escpos_text.h"
#include "virtual_printer/virtual_printer.h"

#include <QTemporaryDir>

#include <SQLiteCpp/Exception.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

using namespace historytest;
using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

using Orders = ResponseResult<QList<OrderHistoryModel>>;
using Lines = ResponseResult<QList<OrderItemModel>>;

// Every call is meant to reach a real HistoryService through the fixture's ON_CALL defaults, so a
// test adds an EXPECT_CALL only where it wants a failure, a throw or a call count; NiceMock keeps
// these forwarded calls from warning as uninteresting.
class MockHistoryRepository : public HistoryRepository {
public:
    MOCK_METHOD(Orders, getOrders, (), (override));
    MOCK_METHOD(Lines, getOrderItems, (const QString&), (override));
    MOCK_METHOD(ResponseResult<bool>, clearOrders, (), (override));
};

// Order #7 with tax on: total 31 is subtotal 29.5 plus tax 1.5. Tests use it as the taxed order
// and as the first order opened or reprinted.
const StoredOrder teaOrder{.number = 7,
                           .createdAt = "2025-03-07T21:45:00.000",
                           .total = 31.0,
                           .subtotal = 29.5,
                           .taxEnabled = true,
                           .taxPercentage = 5,
                           .taxAmount = 1.5,
                           // 3 at 10.00 was sold for 29.50: the bill must say what was charged.
                           .lines = {{"Masala Chai", 3, 10, 29.5}}};
// Order #8 is stored at 22:10, after teaOrder's 21:45, and leaves every tax field at its default.
// In the newest-first list it comes before #7, as the refresh test checks with orders[0] == 8.
const StoredOrder snackOrder{.number = 8,
                             .createdAt = "2025-03-07T22:10:00.000",
                             .total = 12,
                             .subtotal = 12,
                             .lines = {{"Samosa", 2, 6, 12}}};

// The program's services over a fresh database in `folder`.
struct Services {
    // The database is initialised in the constructor, so it is ready before the fixture's later
    // members, which are built from this registry, use it.
    explicit Services(const QString& folder)
    {
        configureDependencies(registry, folder);
        registry.get<AppDatabase>()->init();
    }
    ServiceLocator registry;
};

// The members are initialised in declaration order, and that order is needed. The time zone is set
// before anything stores or reads a time. The registry reference comes after `services`. The
// repository comes before `bloc`, and `bloc` comes before `notices`, which listens to it.
class HistoryBlocTest : public ::testing::Test {
protected:
    HistoryBlocTest()
    {
        auto real = std::make_shared<HistoryService>(registry.get<SalesHelper>());
        // Each default forwards to the same real service, so a test's EXPECT_CALL with no action
        // also passes through. It still counts the call, as Times(1) does on an expansion.
        ON_CALL(*repository, getOrders()).WillByDefault([real] { return real->getOrders(); });
        ON_CALL(*repository, getOrderItems(_)).WillByDefault([real](const QString& id) {
            return real->getOrderItems(id);
        });
        ON_CALL(*repository, clearOrders()).WillByDefault([real] { return real->clearOrders(); });
        // Only the new state is kept. Tests clear `states` just before the event they inspect, so
        // states[0] is that event's first emission.
        bloc.listen(&receiver, [this](const HistoryState&, const HistoryState& current) {
            states.append(current);
        });
        // The virtual printer has to accept connections before any reprint, or the print jobs
        // could not reach it.
        EXPECT_TRUE(printer.listen());
    }

    // Stores the virtual printer's network address as the selected printer. Tests that skip this
    // get "No printer selected" on a reprint.
    void selectLoopbackPrinter()
    {
        registry.get<PrinterRepository>()->saveSelectedPrinter(
            printingtest::networkPrinter(printer));
    }

    void load()
    {
        // The tests read the state right after add(), so loading finishes before add() returns.
        // That is why dropping states and notices straight afterwards drops exactly this load's
        // output.
        bloc.add(HistoryEvent::Started{});
        states.clear();
        notices.take();
    }

    // Looks the order up in the bloc's current list by its number. It throws, instead of returning
    // a blank order, when a test asks for one it never stored or loaded.
    const OrderHistoryModel& listed(qint64 number) const
    {
        for (const OrderHistoryModel& order : bloc.state().orders) {
            if (order.orderNumber == number) {
                return order;
            }
        }
        throw std::logic_error("order not listed");
    }

    // Asks for a duplicate bill and waits until the request has settled.
    void reprint(qint64 number)
    {
        // A reprint goes on after add() returns, so this polls runningHandlers() until none is
        // left, for up to 15 seconds, before any state or job is checked.
        bloc.add(HistoryEvent::ReprintRequested{listed(number)});
        ASSERT_TRUE(
            waitUntil([this] { return bloc.runningHandlers() == 0; }, std::chrono::seconds(15)));
    }

    QString lastReceipt() const
    {
        // Gives an empty string when nothing was printed, so contains() checks fail instead of
        // indexing an empty job list.
        return printer.jobs().isEmpty() ? QString()
                                        : escpostext::render(printer.jobs().last()).join('\n');
    }

    // The order's time is stored as local time: a zone far from UTC shows any mix-up.
    ScopedTimeZone zone{"Pacific/Kiritimati"};
    QTemporaryDir folder;
    Services services{folder.path()};
    ServiceLocator& registry = services.registry;
    std::shared_ptr<NiceMock<MockHistoryRepository>> repository =
        std::make_shared<NiceMock<MockHistoryRepository>>();
    VirtualPrinter printer;
    // The bloc gets the mock as its repository but the registry's real receipt printing, so
    // reprints really reach the virtual printer.
    HistoryBloc bloc{repository, registry.get<ReceiptPrintService>()};
    QObject receiver;
    QList<HistoryState> states;
    // take() hands back the notices told so far and empties the log, which the loops rely on to
    // check one notice per case. `told` reads the log without emptying it.
    EffectLog<Notice> notices{bloc};
};

} // namespace

TEST(HistoryEventTest, TextFormsNameTheEventAndItsPayload)
{
    // Each event prints as its name with the payload in brackets. A reprint request embeds the
    // whole order's text, so only its start is pinned.
    EXPECT_EQ(toString(HistoryEvent::Any{HistoryEvent::Started{}}), "HistoryEvent.started()");
    EXPECT_EQ(toString(HistoryEvent::Any{HistoryEvent::ClearOrders{}}),
              "HistoryEvent.clearOrders()");
    EXPECT_EQ(toString(HistoryEvent::Any{HistoryEvent::OrderExpanded{"o-42"}}),
              "HistoryEvent.orderExpanded(orderId: o-42)");
    EXPECT_TRUE(
        toString(HistoryEvent::Any{HistoryEvent::ReprintRequested{OrderHistoryModel{.id = "o-1"}}})
            .startsWith("HistoryEvent.reprintRequested(order: OrderHistoryModel(id: o-1, "));
    // A default state reads idle for all three statuses, has empty lists, shows the expanded id as
    // null and is not printing.
    EXPECT_EQ(toString(HistoryState{}),
              "HistoryState(status: ApiFetchStatus.idle, itemsStatus: ApiFetchStatus.idle, "
              "clearOrdersStatus: ApiFetchStatus.idle, orders: [], orderItems: [], "
              "expandedOrderId: null, isPrinting: false)");
}

TEST_F(HistoryBlocTest, LoadingKeepsTheOldListUntilTheNewOneArrives)
{
    // One order is loaded first; the second is stored only afterwards, so only the refresh can
    // show it.
    storeOrder(registry.get<AppDatabase>()->database(), teaOrder);
    load();
    storeOrder(registry.get<AppDatabase>()->database(), snackOrder);

    bloc.add(HistoryEvent::Refreshed{});

    // Exactly two states come out. The loading state still carries the old one-order list, and the
    // success state has both orders, newest (#8) first.
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[0].status, ApiFetchStatus::loading);
    ASSERT_EQ(states[0].orders.size(), 1);
    EXPECT_EQ(states[1].status, ApiFetchStatus::success);
    ASSERT_EQ(states[1].orders.size(), 2);
    EXPECT_EQ(states[1].orders[0].orderNumber, 8);
}

TEST_F(HistoryBlocTest, LoadFailuresAndAnEmptyHistory)
{
    // An empty database gives the empty status and no notice at all.
    load();
    EXPECT_EQ(bloc.state().status, ApiFetchStatus::empty);
    EXPECT_TRUE(notices.told.isEmpty());

    const struct {
        QString error;
        QString shown;
    } cases[] = {{"database is locked", "database is locked"}, {"", "Failed to load history"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // WillOnce makes only this load fail; later reads fall back to forwarding.
        EXPECT_CALL(*repository, getOrders()).WillOnce(Return(Orders::failure(c.error)));
        bloc.add(HistoryEvent::Started{});
        EXPECT_EQ(bloc.state().status, ApiFetchStatus::failure);
        EXPECT_EQ(notices.take(), QList{Notice::error(c.shown)});
    }
}

TEST_F(HistoryBlocTest, OpeningClosingAndOpeningAnotherOrder)
{
    SQLite::Database& db = registry.get<AppDatabase>()->database();
    const QString tea = storeOrder(db, teaOrder);
    const QString snacks = storeOrder(db, snackOrder);
    load();

    // Pins a single read of tea's lines for the first opening, so the closing tap after it must
    // not read again.
    EXPECT_CALL(*repository, getOrderItems(tea)).Times(1);
    bloc.add(HistoryEvent::OrderExpanded{tea});
    // Opening gives two states. The first sets the id and the loading status with no lines yet;
    // the second has the lines, with no product id because the stored line had none.
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[0].expandedOrderId, tea);
    EXPECT_EQ(states[0].itemsStatus, ApiFetchStatus::loading);
    EXPECT_TRUE(states[0].orderItems.isEmpty());
    EXPECT_EQ(states[1].itemsStatus, ApiFetchStatus::success);
    EXPECT_EQ(states[1].orderItems,
              (QList<OrderItemModel>{{std::nullopt, "Masala Chai", 3, 10, 29.5}}));

    // The same order again closes it without reading anything.
    states.clear();
    bloc.add(HistoryEvent::OrderExpanded{tea});
    // Closing is one state. The id is cleared and the lines are dropped, but itemsStatus stays
    // success.
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(states[0].expandedOrderId, std::nullopt);
    EXPECT_TRUE(states[0].orderItems.isEmpty());
    EXPECT_EQ(states[0].itemsStatus, ApiFetchStatus::success);
    ::testing::Mock::VerifyAndClearExpectations(repository.get());

    // Tea is reopened and then snacks is opened straight away: opening another order replaces the
    // open one and its lines, with no close in between.
    bloc.add(HistoryEvent::OrderExpanded{tea});
    bloc.add(HistoryEvent::OrderExpanded{snacks});
    EXPECT_EQ(bloc.state().expandedOrderId, snacks);
    EXPECT_EQ(bloc.state().orderItems, (QList<OrderItemModel>{{std::nullopt, "Samosa", 2, 6, 12}}));

    // Lines that cannot be read leave the order open with none.
    EXPECT_CALL(*repository, getOrderItems(tea)).WillOnce(Return(Lines::failure("")));
    bloc.add(HistoryEvent::OrderExpanded{tea});
    EXPECT_EQ(bloc.state().expandedOrderId, tea);
    EXPECT_EQ(bloc.state().itemsStatus, ApiFetchStatus::failure);
    EXPECT_TRUE(bloc.state().orderItems.isEmpty());
    // The empty failure text is replaced by the order-items message, and it is the only notice
    // told since load().
    EXPECT_EQ(notices.told, QList{Notice::error("Failed to load order items")});
}

TEST_F(HistoryBlocTest, AReloadShowsTheOpenOrderAsItIsStoredNow)
{
    SQLite::Database& db = registry.get<AppDatabase>()->database();
    const QString tea = storeOrder(db, teaOrder);
    const QString snacks = storeOrder(db, snackOrder);
    load();
    bloc.add(HistoryEvent::OrderExpanded{tea});

    // The order was edited on the counter meanwhile: the lines on show must follow.
    db.exec("UPDATE sale_items SET qty = 4, line_total = 40");
    // The refresh reads the list again and also the open order's lines, so the new quantity shows
    // without reopening.
    bloc.add(HistoryEvent::Refreshed{});
    EXPECT_EQ(bloc.state().expandedOrderId, tea);
    EXPECT_EQ(bloc.state().itemsStatus, ApiFetchStatus::success);
    EXPECT_EQ(bloc.state().orderItems,
              (QList<OrderItemModel>{{std::nullopt, "Masala Chai", 4, 10, 40}}));

    // An order that is no longer listed closes.
    SQLite::Statement remove(db, "DELETE FROM sale_orders WHERE id = ?");
    // Only tea's row is deleted; its lines are left in place, and the next refresh must still
    // close it because it is no longer listed.
    remove.bind(1, tea.toStdString());
    remove.exec();
    bloc.add(HistoryEvent::Refreshed{});
    EXPECT_EQ(bloc.state().expandedOrderId, std::nullopt);
    EXPECT_TRUE(bloc.state().orderItems.isEmpty());
    ASSERT_EQ(bloc.state().orders.size(), 1);
    EXPECT_EQ(bloc.state().orders.front().id, snacks);
}

// Order #9 is a copy of tea with tax switched off, so both orders share the time, the line and the
// totals and differ only in tax. Each is reprinted in turn under the Kiritimati zone set by the
// fixture.
TEST_F(HistoryBlocTest, DuplicateBillPrintsTheStoredLineTotalsUnderTheBanner)
{
    SQLite::Database& db = registry.get<AppDatabase>()->database();
    storeOrder(db, teaOrder);
    StoredOrder untaxed = teaOrder;
    untaxed.number = 9;
    untaxed.taxEnabled = false;
    storeOrder(db, untaxed);
    selectLoopbackPrinter();
    load();

    for (const qint64 number : {7, 9}) {
        SCOPED_TRACE(number);
        states.clear();
        notices.take();
        reprint(number);

        // The first state after the request is already printing and the last one is not, so at
        // least two states must have come out.
        ASSERT_GE(states.size(), 2);
        EXPECT_TRUE(states.front().isPrinting);
        EXPECT_FALSE(bloc.state().isPrinting);
        EXPECT_EQ(notices.told, QList{Notice::success("Duplicate bill printed successfully")});
        const QString receipt = lastReceipt();
        EXPECT_TRUE(receipt.contains("*** DUPLICATE BILL ***")) << qPrintable(receipt);
        EXPECT_TRUE(receipt.contains(QStringLiteral("Ord#%1").arg(number))) << qPrintable(receipt);
        // The stored local time, whatever the zone.
        EXPECT_TRUE(receipt.contains("07/03/2025   21:45")) << qPrintable(receipt);
        // The stored line total, 29.50, is printed, not 3 × 10 = 30.00.
        EXPECT_TRUE(receipt.contains("Rs.29.50")) << qPrintable(receipt);
        EXPECT_FALSE(receipt.contains("Rs.30.00")) << qPrintable(receipt);
        // The tax line and the subtotal appear only for #7, the order with tax enabled.
        EXPECT_EQ(receipt.contains("Tax (5%)"), number == 7) << qPrintable(receipt);
        EXPECT_EQ(receipt.contains("Subtotal"), number == 7) << qPrintable(receipt);
    }
    // Each of the two reprints sends one job.
    EXPECT_EQ(printer.jobs().size(), 2);
}

// The stored fraction of a second must be dropped, not rounded: rounding would move #1 into the
// next minute and #2 into the next day.
TEST_F(HistoryBlocTest, ADuplicateBillKeepsTheMinuteAndDayTheOrderWasStoredIn)
{
    SQLite::Database& db = registry.get<AppDatabase>()->database();
    StoredOrder endOfMinute = snackOrder;
    endOfMinute.number = 1;
    // 10:14:59.999999 must print as 10:14, not 10:15.
    endOfMinute.createdAt = "2026-03-05T10:14:59.999999";
    storeOrder(db, endOfMinute);
    StoredOrder endOfDay = snackOrder;
    endOfDay.number = 2;
    // 23:59:59.9997 must stay on 05/03 at 23:59, not become 06/03 00:00.
    endOfDay.createdAt = "2026-03-05T23:59:59.999700";
    storeOrder(db, endOfDay);
    selectLoopbackPrinter();
    load();

    reprint(1);
    EXPECT_TRUE(lastReceipt().contains("05/03/2026   10:14")) << qPrintable(lastReceipt());
    reprint(2);
    EXPECT_TRUE(lastReceipt().contains("05/03/2026   23:59")) << qPrintable(lastReceipt());
    EXPECT_EQ(printer.jobs().size(), 2);
}

TEST_F(HistoryBlocTest, AnOrderWhoseTimeCannotBeReadFailsTheListWithItsReason)
{
    SQLite::Database& db = registry.get<AppDatabase>()->database();
    storeOrder(db, teaOrder);
    StoredOrder unreadable = snackOrder;
    // Order #8 is stored with a time that is not a date at all, next to a readable order #7.
    unreadable.createdAt = "yesterday evening";
    storeOrder(db, unreadable);

    bloc.add(HistoryEvent::Started{});

    // One bad time fails the whole load, naming the order's number and quoting the stored text. No
    // partial list is kept.
    EXPECT_EQ(bloc.state().status, ApiFetchStatus::failure);
    EXPECT_EQ(notices.told,
              QList{Notice::error("The time of order #8 cannot be read: \"yesterday evening\"")});
    EXPECT_TRUE(bloc.state().orders.isEmpty());
}

// No printer is selected in any case. The later cases still report their line failure rather than
// the missing printer, so the lines are read before the printer is checked, and no case gets a job
// out.
TEST_F(HistoryBlocTest, FailedDuplicateBillsSayWhyAndPrintNothing)
{
    storeOrder(registry.get<AppDatabase>()->database(), teaOrder);
    // Gives the same id that storeOrder returned for order 7.
    const QString tea = orderId(7);
    load();

    const struct {
        const char* situation;
        std::function<void()> arrange;
        QString shown;
    } cases[] = {
        {"no printer selected", [] {}, "No printer selected. Connect a printer in Printer Setup."},
        {"lines unreadable, no text",
         [&] { EXPECT_CALL(*repository, getOrderItems(tea)).WillOnce(Return(Lines::failure(""))); },
         "Failed to load order items for reprint"},
        {"lines unreadable with a text",
         [&] {
             EXPECT_CALL(*repository, getOrderItems(tea))
                 .WillOnce(Return(Lines::failure("disk I/O error")));
         },
         "disk I/O error"},
        {"a database failure",
         [&] {
             // A SQLite::Exception is a std::runtime_error, so its own text is shown.
             EXPECT_CALL(*repository, getOrderItems(tea)).WillOnce([](const QString&) -> Lines {
                 throw SQLite::Exception("database is locked");
             });
         },
         "database is locked"},
        {"a programming error",
         [&] {
             // std::out_of_range is a logic_error, not a runtime_error, so its text is hidden
             // behind the generic message.
             EXPECT_CALL(*repository, getOrderItems(tea)).WillOnce([](const QString&) -> Lines {
                 throw std::out_of_range("index 3 out of range");
             });
         },
         "Failed to print duplicate bill"},
    };
    // After each case, VerifyAndClearExpectations drops that case's one-shot expectation while the
    // ON_CALL forwarding stays. Each case therefore starts from the plain defaults.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        c.arrange();
        reprint(7);
        EXPECT_FALSE(bloc.state().isPrinting);
        EXPECT_EQ(notices.take(), QList{Notice::error(c.shown)});
        ::testing::Mock::VerifyAndClearExpectations(repository.get());
    }
    EXPECT_TRUE(printer.jobs().isEmpty());
}

TEST(HistoryBlocMessagesTest, PrintingFailureTextsByKind)
{
    // Feeds each thrown value to the bloc's static message picker as a std::exception_ptr.
    const auto messageFor = [](auto error) {
        return HistoryBloc::_reprintErrorMessage(std::make_exception_ptr(error));
    };
    EXPECT_EQ(messageFor(PrinterException("Printer did not accept the receipt.")),
              "Printer did not accept the receipt.");
    // A printer's message is shown as it is, even where it reads like another failure's text.
    EXPECT_EQ(messageFor(PrinterException("Exception: odd")), "Exception: odd");
    // A runtime_error with text is shown as it is; with an empty text it falls back to the generic
    // message.
    EXPECT_EQ(messageFor(std::runtime_error("socket gone")), "socket gone");
    EXPECT_EQ(messageFor(std::runtime_error("")), "Failed to print duplicate bill");
    // A BusinessRuleError, a bad_variant_access and a thrown int, which is no exception class at
    // all, all get the generic message, whatever their text.
    EXPECT_EQ(messageFor(BusinessRuleError("order vanished")), "Failed to print duplicate bill");
    EXPECT_EQ(messageFor(std::bad_variant_access()), "Failed to print duplicate bill");
    EXPECT_EQ(messageFor(42), "Failed to print duplicate bill");
}

// The reprint is left running while another order is opened. When the print finishes it must not
// undo that opening.
TEST_F(HistoryBlocTest, AnOrderOpenedWhileABillPrintsStaysOpen)
{
    SQLite::Database& db = registry.get<AppDatabase>()->database();
    storeOrder(db, teaOrder);
    const QString snacks = storeOrder(db, snackOrder);
    selectLoopbackPrinter();
    load();

    bloc.add(HistoryEvent::ReprintRequested{listed(7)});
    // The printing flag is set before add() returns, so the expansion really arrives while the
    // bill is printing.
    ASSERT_TRUE(bloc.state().isPrinting);
    bloc.add(HistoryEvent::OrderExpanded{snacks});
    ASSERT_TRUE(
        waitUntil([this] { return bloc.runningHandlers() == 0; }, std::chrono::seconds(15)));

    EXPECT_FALSE(bloc.state().isPrinting);
    EXPECT_EQ(notices.told, QList{Notice::success("Duplicate bill printed successfully")});
    EXPECT_EQ(bloc.state().expandedOrderId, snacks);
    EXPECT_EQ(bloc.state().orderItems.size(), 1);
}

TEST_F(HistoryBlocTest, ClearingEmptiesEverythingInOneStateOrLeavesTheListAsItWas)
{
    SQLite::Database& db = registry.get<AppDatabase>()->database();
    const QString tea = storeOrder(db, teaOrder);
    storeOrder(db, snackOrder);
    load();
    bloc.add(HistoryEvent::OrderExpanded{tea});

    // Only this first clear fails, with an empty text. The list and the open order must stay as
    // they were, and the generic message is shown instead of the empty text.
    EXPECT_CALL(*repository, clearOrders()).WillOnce(Return(ResponseResult<bool>::failure("")));
    states.clear();
    bloc.add(HistoryEvent::ClearOrders{});
    // The failed clear still gives exactly two states: loading, then failure.
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[0].clearOrdersStatus, ApiFetchStatus::loading);
    EXPECT_EQ(states[1].clearOrdersStatus, ApiFetchStatus::failure);
    EXPECT_EQ(notices.take(), QList{Notice::error("Failed to clear order history")});
    EXPECT_EQ(states[1].orders.size(), 2);
    EXPECT_EQ(states[1].expandedOrderId, tea);
    ::testing::Mock::VerifyAndClearExpectations(repository.get());

    // The expectation was verified and cleared above, so this clear goes to the real service.
    states.clear();
    bloc.add(HistoryEvent::ClearOrders{});
    ASSERT_EQ(states.size(), 2);
    // The expected state is built from the loading state with only the cleared fields changed. Any
    // other field differing in the final state fails the comparison in one go.
    HistoryState cleared = states[0];
    cleared.status = ApiFetchStatus::empty;
    cleared.clearOrdersStatus = ApiFetchStatus::success;
    cleared.orders.clear();
    cleared.orderItems.clear();
    cleared.expandedOrderId.reset();
    EXPECT_EQ(states[1], cleared) << qPrintable(toString(states[1]));
    EXPECT_EQ(notices.told, QList{Notice::success("Order history cleared successfully")});
    // itemsStatus keeps the success left over from the earlier opening.
    EXPECT_EQ(states[1].itemsStatus, ApiFetchStatus::success);
    // The rows are really gone from the database, not just from the state.
    EXPECT_EQ(rowsAsText(db, "SELECT COUNT(*) FROM sale_orders"), std::vector<std::string>{"0"});
}

TEST_F(HistoryBlocTest, ADuplicateBillPrintsTheStoredPaymentWithoutOpeningTheDrawer)
{
    SQLite::Database& db = registry.get<AppDatabase>()->database();
    storeOrder(db, teaOrder);
    // With no WHERE clause this sets the cash payment on every order, here only #7: 50 received,
    // 20.5 change.
    db.exec("UPDATE sale_orders SET payment_method = 'cash', amount_received = 50, "
            "change_given = 20.5");
    selectLoopbackPrinter();
    // Gives the selected printer's ticket format a cash drawer on pin 2, so a drawer pulse would
    // have somewhere to go.
    registry.get<PrinterRepository>()->saveTicketFormat(
        *registry.get<PrinterRepository>()->getSelectedPrinter(), {.drawer = CashDrawer::pin2});
    load();

    reprint(7);

    ASSERT_EQ(printer.jobs().size(), 1);
    const QStringList receipt = escpostext::render(printer.jobs().first());
    // The job must start with the printer reset. That is the only check that nothing, such as a
    // drawer pulse, is sent ahead of the receipt.
    EXPECT_EQ(receipt.first(), "-- reset --");
    EXPECT_TRUE(receipt.contains("L |Paid by Cash")) << qPrintable(receipt.join('\n'));
    EXPECT_TRUE(receipt.contains("L |Received                                Rs.50.00"));
    EXPECT_TRUE(receipt.contains("L |Change                                  Rs.20.50"));
}
