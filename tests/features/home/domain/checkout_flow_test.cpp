// The counter's logic end to end: the real services over a real database, printing on the
// loopback printer.

#include "composition/injection.h"
#include "composition/service_locator.h"
#include "data/database/app_database.h"
#include "data/database/order_mapper.h"
#include "data/helper/category_helper.h"
#include "data/helper/products_helper.h"
#include "data/helper/sales_helper.h"
#include "features/history/stored_orders.h"
#include "features/home/bloc/pos_bloc.h"
#include "features/home/domain/pos_repository.h"
#include "features/settings/bloc/settings_bloc.h"
#include "printing/printing_test_support.h"
#include "printing/storage/printer_repository.h"
#include "support/effect_log.h"
#include "support/scoped_time_zone.h"
#include "support/wait.h"
#include "virtual_printer/escpos_text.h"
#include "virtual_printer/virtual_printer.h"

#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder and registry, tax switched on at 18 percent, and the
// loopback printer saved as the shop's printer. It also gets Green Tea at 40 with stock 10 and
// Milk at 30 with stock 2.
class CheckoutFlowTest : public ::testing::Test {
protected:
    CheckoutFlowTest()
    {
        // Every registry.get below resolves from what this registers over the temporary folder, so
        // it has to run first.
        configureDependencies(registry, folder.path());
        database = registry.get<AppDatabase>();
        // The tests' tax figures follow from these settings: 18 percent of 110.00 is 19.80, and 18
        // percent of one tea at 40 is 7.20.
        database->saveAppSettings({{QStringLiteral("shop_name"), QStringLiteral("Corner Shop")},
                                   {QStringLiteral("tax_enabled"), QStringLiteral("true")},
                                   {QStringLiteral("tax_percentage"), QStringLiteral("18.0")}});
        // Both products are filed under Dairy, so the category is added before them.
        registry.get<CategoryHelper>()->addCategory(QStringLiteral("Dairy"));
        tea = addProduct(QStringLiteral("Green Tea"), 40, 10);
        milk = addProduct(QStringLiteral("Milk"), 30, 2);

        // The printer is listening before networkPrinter(printer) is saved as the selected
        // printer. A failed listen is reported, but construction goes on.
        EXPECT_TRUE(printer.listen());
        registry.get<PrinterRepository>()->saveSelectedPrinter(printingtest::networkPrinter(printer));
        bloc = registry.get<PosBloc>();
        // The log is attached before Started is added, so notices from the very first events are
        // caught too.
        notices.emplace(*bloc);
        bloc->add(PosEvent::Started{});
    }

    // Returns the stored product's id, which the tests hand to AddToCart.
    QString addProduct(const QString& name, double price, qint64 stock)
    {
        ProductModel product;
        product.name = name;
        product.price = price;
        product.category = QStringLiteral("Dairy");
        product.stock = stock;
        return registry.get<ProductsHelper>()->addProduct(product).id;
    }

    // Gives the most recent notice, or nothing when none has been told yet. This lets a test check
    // only the last outcome, even after several sales.
    std::optional<Notice> lastNotice() const
    {
        return notices->told.isEmpty() ? std::nullopt : std::optional(notices->told.last());
    }

    void settle()
    {
        // Events are handled asynchronously, so this blocks for up to 20 seconds until no handler
        // is running. An ASSERT inside a helper only leaves the helper, so after a timeout the
        // calling test goes on and fails on its own checks.
        ASSERT_TRUE(waitUntil([this] { return bloc->runningHandlers() == 0; }, std::chrono::seconds(20)));
    }

    // Hands the one stored order, with its one line, to the counter for editing.
    void editTheOnlyOrder()
    {
        // OrderMapper reads the whole row, hence SELECT *. With no ORDER BY, only the first row of
        // each table is taken, so this suits tests that hold a single order with a single line.
        SQLite::Statement order(database->database(), "SELECT * FROM sale_orders");
        ASSERT_TRUE(order.executeStep());
        SQLite::Statement line(database->database(), "SELECT * FROM sale_items");
        ASSERT_TRUE(line.executeStep());
        bloc->add(PosEvent::EditOrderRequested{OrderMapper::orderFromRow(order), {OrderMapper::itemFromRow(line)}});
        order.reset();
        line.reset();
    }

    // Returns the first column of the first row as text. SQLite's || turns REAL columns into
    // strings such as "110.0", which is why expected values carry a trailing ".0".
    std::string query(const char* sql) { return database->database().execAndGet(sql).getString(); }

    // Declared first so it is destroyed last, after the registry and the database that keep files
    // inside it.
    QTemporaryDir folder;
    ServiceLocator registry;
    std::shared_ptr<AppDatabase> database;
    VirtualPrinter printer;
    std::shared_ptr<PosBloc> bloc;
    // Optional because the log needs the bloc, which exists only partway through the constructor.
    // Being declared after bloc, it is destroyed first.
    std::optional<EffectLog<Notice>> notices;
    QString tea;
    QString milk;
};

} // namespace

// Two teas at 40 and one milk at 30 give a subtotal of 110.00. Adding 18 percent (19.80) makes the
// total 129.80, and the receipt and the stored order must both carry these figures.
TEST_F(CheckoutFlowTest, SalePrintedWithTheStoredTaxAndStockLowered)
{
    bloc->add(PosEvent::AddToCart{tea});
    bloc->add(PosEvent::AddToCart{tea});
    bloc->add(PosEvent::AddToCart{milk});
    bloc->add(PosEvent::PrintBill{});
    settle();

    EXPECT_EQ(lastNotice(), Notice::success(QStringLiteral("Bill printed successfully")));
    EXPECT_TRUE(bloc->state().cartItems.isEmpty());
    ASSERT_EQ(printer.jobs().size(), 1);
    const QString receipt = escpostext::render(printer.jobs().first()).join('\n');
    EXPECT_TRUE(receipt.contains(QStringLiteral("Corner Shop"))) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("Rs.110.00"))) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("Rs.19.80"))) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("Rs.129.80"))) << receipt.toStdString();

    EXPECT_EQ(query("SELECT order_number || '|' || subtotal || '|' || tax_amount || '|' || total_amount "
                    "FROM sale_orders"),
              "1|110.0|19.8|129.8");
    // Ordered by name, Green Tea comes before Milk: 10 - 2 = 8 and 2 - 1 = 1.
    EXPECT_EQ(query("SELECT group_concat(stock) FROM (SELECT stock FROM products ORDER BY name)"), "8,1");
    // The counter shows the lowered stock at once.
    EXPECT_EQ(bloc->state().products.first()->stock, 8);
}

TEST_F(CheckoutFlowTest, SaleIsKeptWhenThePrinterIsDown)
{
    // With the connection refused the bill cannot go out. The order must still be stored and the
    // cart emptied, and the notice says both.
    printer.refuseConnections();
    bloc->add(PosEvent::AddToCart{milk});
    bloc->add(PosEvent::PrintBill{});
    settle();

    EXPECT_EQ(lastNotice(),
              Notice::error(QStringLiteral("Sale saved, but printer is not reachable. Ensure it is powered on and connected."),
                            FailureKind::printerFailed));
    EXPECT_TRUE(bloc->state().cartItems.isEmpty());
    EXPECT_EQ(query("SELECT COUNT(*) FROM sale_orders"), "1");
}

TEST_F(CheckoutFlowTest, SaleIsKeptWhenThePrinterIsOutOfPaperOrOpen)
{
    const std::pair<VirtualPrinter::Condition, QString> cases[] = {
        {VirtualPrinter::Condition::paperOut, "Sale saved, but printer is out of paper"},
        {VirtualPrinter::Condition::coverOpen, "Sale saved, but printer cover is open"},
    };
    // Orders pile up across the loop in the same database, so the expected count rises with each
    // case, 1 then 2. Milk's stock of 2 covers both sales.
    int sales = 0;
    for (const auto& [condition, message] : cases) {
        SCOPED_TRACE(message.toStdString());
        // Each condition must still leave the sale stored, the cart empty and no job on the
        // printer.
        printer.setCondition(condition);
        bloc->add(PosEvent::AddToCart{milk});
        bloc->add(PosEvent::PrintBill{});
        settle();

        EXPECT_EQ(lastNotice(), Notice::error(message, FailureKind::printerFailed));
        EXPECT_TRUE(bloc->state().cartItems.isEmpty());
        EXPECT_EQ(query("SELECT COUNT(*) FROM sale_orders"), std::to_string(++sales));
        EXPECT_TRUE(printer.jobs().isEmpty());
    }
}

// printBill is called on the repository directly, with an empty cart and no payment. The error it
// throws is passed through the bloc's own message mapping, to see what the counter would say.
TEST_F(CheckoutFlowTest, AnEmptyCartIsNeverReportedAsASavedSale)
{
    std::optional<QString> shown;
    try {
        printingtest::awaitVoid(registry.get<PosRepository>()->printBill({}, std::nullopt));
    } catch (const std::exception& error) {
        shown = PosBloc::_printErrorMessage(error);
    }

    // A printing failure would read "Sale saved, but cart is empty".
    EXPECT_EQ(shown, QStringLiteral("Failed to save bill"));
    // An empty cart must lead to neither an order nor a job.
    EXPECT_EQ(query("SELECT COUNT(*) FROM sale_orders"), "0");
    EXPECT_TRUE(printer.jobs().isEmpty());
}

// The first sale takes Milk from 2 to 1. The edit raises that line to quantity 2, which must take
// only the difference, leaving 0. Then 2 × 30 = 60 plus 18 percent (10.80) gives 70.80, stored
// over the same order number 1. The day's summary still counts one order, now with the new
// revenue.
TEST_F(CheckoutFlowTest, EditedOrderIsSavedInPlaceAndReprinted)
{
    bloc->add(PosEvent::AddToCart{milk});
    bloc->add(PosEvent::PrintBill{});
    settle();

    editTheOnlyOrder();
    // Index 0 is the only line in the edited cart.
    bloc->add(PosEvent::IncrementQty{0});
    bloc->add(PosEvent::PrintBill{});
    settle();

    EXPECT_EQ(lastNotice(), Notice::success(QStringLiteral("Order updated and bill printed successfully")));
    EXPECT_FALSE(bloc->state().isEditing());
    EXPECT_EQ(query("SELECT order_number || '|' || total_items || '|' || total_amount FROM sale_orders"),
              "1|2|70.8");
    EXPECT_EQ(query("SELECT order_count || '|' || total_revenue FROM daily_sales_summary"), "1|70.8");
    EXPECT_EQ(query("SELECT stock FROM products WHERE name = 'Milk'"), "0");
    ASSERT_EQ(printer.jobs().size(), 2);
    EXPECT_TRUE(escpostext::render(printer.jobs().last()).join('\n').contains(QStringLiteral("Rs.70.80")));
}

TEST_F(CheckoutFlowTest, AnEditedOrderIsReprintedAtTheMinuteAndDayItWasStoredIn)
{
    // The zone holds for the whole test. The order is stored a fraction of a second before the end
    // of a minute and of a day, so any shift by the zone, or rounding up of the fraction, would
    // show as another minute or day on the bill.
    const ScopedTimeZone zone("Pacific/Kiritimati");
    historytest::storeOrder(database->database(),
                            {.number = 1,
                             .createdAt = QStringLiteral("2026-03-05T23:59:59.999700"),
                             .total = 30,
                             .subtotal = 30,
                             .lines = {{QStringLiteral("Milk"), 1, 30, 30, milk}}});
    // The order and its lines are read back the way the history hands them over, not built by
    // hand.
    const OrderHistoryModel order = registry.get<SalesHelper>()->getOrderHistory().first();
    const QList<OrderItemModel> lines =
        registry.get<SalesHelper>()->getOrderItems(historytest::orderId(1));

    bloc->add(PosEvent::EditOrderRequested{order, lines});
    bloc->add(PosEvent::IncrementQty{0});
    bloc->add(PosEvent::PrintBill{});
    settle();

    EXPECT_EQ(lastNotice(), Notice::success(QStringLiteral("Order updated and bill printed successfully")));
    ASSERT_EQ(printer.jobs().size(), 1);
    const QString bill = escpostext::render(printer.jobs().first()).join('\n');
    EXPECT_TRUE(bill.contains(QStringLiteral("05/03/2026   23:59"))) << bill.toStdString();
}

// Only "true", in any letter case, turns tax on; "yes", "1" and an empty string all count as off.
// The settings state and the stored order are both checked against the same case.
TEST_F(CheckoutFlowTest, TheCounterAndTheBillReadTheTaxSwitchAlike)
{
    const struct {
        const char* stored;
        bool taxed;
    } cases[] = {{"true", true}, {"TRUE", true}, {"True", true}, {"false", false},
                 {"yes", false}, {"1", false},   {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each pass overwrites the setting. Every sale empties the cart, so each pass prints one
        // tea on its own.
        database->saveAppSetting(QStringLiteral("tax_enabled"), QString::fromLatin1(c.stored));
        // The counter's tax line follows the store settings.
        const std::shared_ptr<SettingsBloc> settings = registry.get<SettingsBloc>();
        settings->add(SettingsEvent::Started{});
        EXPECT_EQ(settings->state().taxEnabled, c.taxed);

        // One tea at 40: with tax, 18 percent adds 7.20 for 47.20; without it the total stays
        // 40.00.
        bloc->add(PosEvent::AddToCart{tea});
        bloc->add(PosEvent::PrintBill{});
        settle();
        // Each pass stores a new order, so the newest by order number is the one just made.
        EXPECT_EQ(query("SELECT tax_enabled || '|' || tax_amount || '|' || total_amount FROM "
                        "sale_orders ORDER BY order_number DESC LIMIT 1"),
                  c.taxed ? "1|7.2|47.2" : "0|0.0|40.0");
    }
}

TEST_F(CheckoutFlowTest, CashIsSettledAgainstTheBillAsRecordedAndAnEditAsksAgain)
{
    // The cash handed over is short of the bill with its stored tax: nothing is recorded.
    bloc->add(PosEvent::AddToCart{tea});
    // 40 received covers the untaxed price but not 47.20. The sale is refused before anything is
    // stored or printed, and the cart keeps its line.
    bloc->add(PosEvent::PrintBill{Payment::cash(40, 40)});
    settle();
    EXPECT_EQ(lastNotice(), Notice::error(QStringLiteral("Amount received is less than the total")));
    EXPECT_EQ(bloc->state().cartItems.size(), 1);
    EXPECT_EQ(query("SELECT COUNT(*) FROM sale_orders"), "0");
    EXPECT_TRUE(printer.jobs().isEmpty());

    // 47.20 with tax: the change is worked out from the recorded total.
    bloc->add(PosEvent::PrintBill{Payment::cash(100, 40)});
    settle();
    // The change is 100 - 47.20 = 52.80; the 40 passed as the second figure plays no part in it.
    EXPECT_EQ(query("SELECT payment_method || '|' || amount_received || '|' || change_given "
                    "FROM sale_orders"),
              "cash|100.0|52.8");

    editTheOnlyOrder();
    bloc->add(PosEvent::IncrementQty{0});
    // 94.40 now: the 50 received is short.
    bloc->add(PosEvent::UpdateOrderRequested{Payment::cash(50, 0)});
    settle();
    // The update is refused as a new sale would be, and the counter stays in editing so another
    // payment can be tried.
    EXPECT_EQ(lastNotice(), Notice::error(QStringLiteral("Amount received is less than the total")));
    EXPECT_TRUE(bloc->state().isEditing());
    // A card payment carries no amount received, so the stored cash figure of 100 is dropped and
    // the COALESCE below shows 'none'.
    bloc->add(PosEvent::UpdateOrderRequested{Payment::by(PaymentMethod::card)});
    settle();
    EXPECT_EQ(lastNotice(), Notice::success(QStringLiteral("Order updated and bill printed successfully")));
    EXPECT_EQ(query("SELECT payment_method || '|' || total_amount || '|' || "
                    "COALESCE(amount_received, 'none') FROM sale_orders"),
              "card|94.4|none");
    ASSERT_EQ(printer.jobs().size(), 2);
    // The reprinted bill names the new payment method.
    EXPECT_TRUE(escpostext::render(printer.jobs().last()).contains(QStringLiteral("L |Paid by Card")));
}
