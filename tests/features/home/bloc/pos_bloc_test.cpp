/*
 * Tests PosBloc by sending it PosEvents and checking its state, the Notices captured by an
 * EffectLog, and what a fake PosRepository recorded. The fake returns fixed products and
 * categories and records each call's arguments. It throws a stored exception_ptr wherever a test
 * has set one. Its asynchronous print and drawer calls sleep for printDelay first. Raising
 * printDelay to 30ms keeps a handler running, so a test can send more events meanwhile; settle()
 * then waits until no handler is running before the test checks results.
 */
#include "features/home/bloc/pos_bloc.h"
#include "features/home/domain/pos_repository.h"
#include "printing/setup/printer_exception.h"
#include "shared/result/business_rule_error.h"
#include "support/effect_log.h"
#include "support/wait.h"

#include <QCoroTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Builds a shared, immutable product with only id, name, category and price set; barcode and stock
// keep their defaults.
ProductPtr makeProduct(const char* id, const char* name, const char* category, double price)
{
    ProductModel product;
    product.id = QString::fromUtf8(id);
    product.name = QString::fromUtf8(name);
    product.category = QString::fromUtf8(category);
    product.price = price;
    return std::make_shared<const ProductModel>(product);
}

// The counter's storage and printer, with switches for their failures.
class FakePosRepository final : public PosRepository {
public:
    // Counts every load, including failed ones, so a test can see the products being reloaded
    // after a sale.
    QList<ProductPtr> getProducts() override
    {
        ++loads;
        if (failLoads) {
            throw std::runtime_error("database is locked");
        }
        return products;
    }
    QStringList getCategories() override { return categories; }
    // Matches barcodes with plain QString equality, which is case-sensitive, so "abc-1" does not
    // find "ABC-1". Every code asked for is recorded, even when the lookup then throws.
    QList<ProductPtr> findProductsByBarcode(const QString& barcode) override
    {
        lookedUp << barcode;
        if (failLookups) {
            throw std::runtime_error("database is locked");
        }
        QList<ProductPtr> found;
        for (const ProductPtr& product : barcoded) {
            if (product->barcode == barcode) {
                found << product;
            }
        }
        return found;
    }

    // Records the start and the payment before the delay. saveError is thrown before the cart is
    // added to savedBills and printError after it, so a test can tell a failed save from a printer
    // failure after a successful save.
    QCoro::Task<void> printBill(Cart items, std::optional<Payment> payment) override
    {
        ++billsStarted;
        billPayments.append(payment);
        co_await QCoro::sleepFor(printDelay);
        if (saveError) {
            std::rethrow_exception(saveError);
        }
        savedBills.append(items);
        if (printError) {
            std::rethrow_exception(printError);
        }
    }
    RecordedSaleModel recordSale(const Cart&, const TaxCalculation&, qint64) override { return {}; }
    // New sales are taxed with default settings. An edited order instead keeps its own 5% tax (see
    // the expected bill in the edit test).
    TaxCalculation billFor(const Cart& items) override { return TaxCalculation::from(items, {}); }
    bool hasCashDrawer() override { return cashDrawer; }
    // drawerOpenings is counted only after the delay and only if printError is unset, so a failed
    // open leaves the count unchanged.
    QCoro::Task<void> openCashDrawer() override
    {
        co_await QCoro::sleepFor(printDelay);
        if (printError) {
            std::rethrow_exception(printError);
        }
        ++drawerOpenings;
    }
    // Unlike printBill, this runs synchronously and throws before anything is recorded.
    void updateSale(const Cart& items, const QString& orderId, const TaxCalculation& bill, qint64,
                    const std::optional<Payment>& payment) override
    {
        if (updateError) {
            std::rethrow_exception(updateError);
        }
        updates.append({orderId, items, bill, payment});
    }
    // Only the order number is kept, and only when printing succeeds.
    QCoro::Task<void> printUpdatedBill(QDateTime, Cart, qint64 orderNumber, TaxCalculation,
                                       std::optional<Payment>) override
    {
        co_await QCoro::sleepFor(printDelay);
        if (printError) {
            std::rethrow_exception(printError);
        }
        reprintedOrders.append(orderNumber);
    }

    // One recorded updateSale call; the timestamp argument is not kept.
    struct Update {
        QString orderId;
        Cart items;
        TaxCalculation bill;
        std::optional<Payment> payment;
    };
    // The payment each bill was started with.
    QList<std::optional<Payment>> billPayments;
    bool cashDrawer = false;
    int drawerOpenings = 0;

    // Index 0 is "All", so CategorySelected{2} picks Bakery.
    QStringList categories{"All", "Dairy", "Bakery"};
    QList<ProductPtr> products{makeProduct("p1", "Green tea", "Dairy", 10), makeProduct("p2", "Milk", "Dairy", 25),
                               makeProduct("p3", "Bun", "Bakery", 5)};
    // What the barcode look-up finds; beyond the counter's list, as in a large catalogue.
    QList<ProductPtr> barcoded;
    QStringList lookedUp;
    bool failLookups = false;
    bool failLoads = false;
    int loads = 0;
    int billsStarted = 0;
    // One millisecond by default, which still makes each print complete only on a later event-loop
    // turn.
    std::chrono::milliseconds printDelay{1};
    // A null exception_ptr means the step succeeds.
    std::exception_ptr saveError;
    std::exception_ptr printError;
    std::exception_ptr updateError;
    QList<Cart> savedBills;
    QList<Update> updates;
    QList<qint64> reprintedOrders;
};

class PosBlocTest : public ::testing::Test {
protected:
    PosBlocTest()
    {
        // Counts every state the bloc publishes, whatever changed.
        bloc.listen(&receiver, [this](const PosState&, const PosState&) { ++published; });
    }

    void start()
    {
        bloc.add(PosEvent::Started{});
        // Reset after loading so later counts include only the test's own events.
        published = 0;
    }
    std::optional<Notice> lastNotice() const
    {
        return notices.told.isEmpty() ? std::nullopt : std::optional(notices.told.last());
    }
    void settle()
    {
        // Fails the test if handlers are still running when waitUntil gives up.
        ASSERT_TRUE(waitUntil([this] { return bloc.runningHandlers() == 0; }));
    }
    QStringList cartText() const
    {
        QStringList lines;
        for (const CartItemPtr& line : bloc.state().cartItems) {
            // Formats each line as id x qty @ unit price; two Green teas at 10 give "p1x2@10".
            lines << QStringLiteral("%1x%2@%3").arg(line->productId).arg(line->qty).arg(line->unitPrice);
        }
        return lines;
    }
    // Sends order o7, number 7, with 5% tax enabled. The default creation time is valid; passing
    // QDateTime() gives an invalid one.
    void editOrder(QList<OrderItemModel> items,
                   QDateTime createdAt = QDateTime(QDate(2025, 3, 6), QTime(18, 30)))
    {
        OrderHistoryModel order;
        order.id = QStringLiteral("o7");
        order.orderNumber = 7;
        order.createdAt = createdAt;
        order.bill.taxEnabled = true;
        order.bill.taxPercentage = 5;
        bloc.add(PosEvent::EditOrderRequested{order, std::move(items)});
    }

    std::shared_ptr<FakePosRepository> repository = std::make_shared<FakePosRepository>();
    PosBloc bloc{repository};
    QObject receiver;
    int published = 0;
    EffectLog<Notice> notices{bloc};
};

} // namespace

TEST_F(PosBlocTest, FiltersByCategoryAndSearchIgnoringCase)
{
    EXPECT_TRUE(bloc.state().filteredProducts.isEmpty());
    start();
    EXPECT_EQ(bloc.state().status, ApiFetchStatus::success);
    EXPECT_EQ(bloc.state().filteredProducts.size(), 3);

    // "TEA" finds "Green tea", so matching ignores case.
    bloc.add(PosEvent::SearchChanged{QStringLiteral("TEA")});
    ASSERT_EQ(bloc.state().filteredProducts.size(), 1);
    EXPECT_EQ(bloc.state().filteredProducts[0]->name, QStringLiteral("Green tea"));

    bloc.add(PosEvent::SearchChanged{QString()});
    bloc.add(PosEvent::CategorySelected{2});
    ASSERT_EQ(bloc.state().filteredProducts.size(), 1);
    EXPECT_EQ(bloc.state().filteredProducts[0]->name, QStringLiteral("Bun"));

    // The search is not trimmed: with Bakery selected, " " matches no name, because "Bun" has no
    // space. The status becomes empty while all three products stay loaded.
    bloc.add(PosEvent::SearchChanged{QStringLiteral(" ")});
    EXPECT_EQ(bloc.state().status, ApiFetchStatus::empty);
    EXPECT_EQ(bloc.state().products.size(), 3);

    // An index beyond the list filters as "All" but is kept.
    bloc.add(PosEvent::SearchChanged{QString()});
    bloc.add(PosEvent::CategorySelected{9});
    EXPECT_EQ(bloc.state().selectedCategoryIndex, 9);
    EXPECT_EQ(bloc.state().filteredProducts.size(), 3);
}

TEST_F(PosBlocTest, LoadFailuresKeepTheLists)
{
    start();
    // Loads now throw, but the products from start() must survive the failed refresh.
    repository->failLoads = true;
    bloc.add(PosEvent::Refreshed{});
    EXPECT_EQ(bloc.state().status, ApiFetchStatus::failure);
    EXPECT_EQ(lastNotice(), Notice::error(QStringLiteral("Failed to refresh products")));
    EXPECT_EQ(bloc.state().products.size(), 3);

    bloc.add(PosEvent::Started{});
    // The same failure is worded differently for Started than for Refreshed.
    EXPECT_EQ(lastNotice(), Notice::error(QStringLiteral("Failed to load products")));
}

TEST_F(PosBlocTest, CartLinesAndTotals)
{
    start();
    bloc.add(PosEvent::AddToCart{QStringLiteral("p1")});
    bloc.add(PosEvent::AddToCart{QStringLiteral("p1")});
    bloc.add(PosEvent::AddToCart{QStringLiteral("p3")});
    // An id that is not among the loaded products adds nothing. The total is 2×10 + 5 = 25 over 3
    // items.
    bloc.add(PosEvent::AddToCart{QStringLiteral("unknown")});
    EXPECT_EQ(cartText(), (QStringList{"p1x2@10", "p3x1@5"}));
    EXPECT_EQ(bloc.state().totalAmount(), 25.0);
    EXPECT_EQ(bloc.state().totalItems(), 3);

    // Decrementing p3 at quantity 1 neither removes the line nor lowers it below 1; only the
    // increment of p1 changes the cart.
    bloc.add(PosEvent::DecrementQty{1});
    bloc.add(PosEvent::IncrementQty{0});
    EXPECT_EQ(cartText(), (QStringList{"p1x3@10", "p3x1@5"}));

    published = 0;
    bloc.add(PosEvent::IncrementQty{5});
    bloc.add(PosEvent::RemoveFromCart{-1});
    // Out-of-range indices are ignored without publishing any state.
    EXPECT_EQ(published, 0);

    bloc.add(PosEvent::RemoveFromCart{0});
    EXPECT_EQ(cartText(), (QStringList{"p3x1@5"}));
    bloc.add(PosEvent::ClearCart{});
    EXPECT_EQ(bloc.state().totalAmount(), 0.0);
}

TEST_F(PosBlocTest, PrintingTwiceQuicklyRecordsOneSale)
{
    start();
    repository->printDelay = 30ms;
    bloc.add(PosEvent::AddToCart{QStringLiteral("p2")});
    bloc.add(PosEvent::PrintBill{});
    // The first print is still in its 30ms delay, so this second request starts no second bill.
    bloc.add(PosEvent::PrintBill{});
    EXPECT_TRUE(bloc.state().isPrinting);
    settle();

    EXPECT_EQ(repository->billsStarted, 1);
    ASSERT_EQ(repository->savedBills.size(), 1);
    EXPECT_EQ(cart::totalAmount(repository->savedBills[0]), 25.0);
    EXPECT_TRUE(bloc.state().cartItems.isEmpty());
    EXPECT_FALSE(bloc.state().isPrinting);
    EXPECT_EQ(lastNotice(), Notice::success(QStringLiteral("Bill printed successfully")));
}

TEST_F(PosBlocTest, PrinterFailureAfterSavingClearsTheCartButAFailedSaveKeepsIt)
{
    start();
    // An empty cart is refused before the repository is called.
    bloc.add(PosEvent::PrintBill{});
    EXPECT_EQ(lastNotice(), Notice::error(QStringLiteral("Cart is empty")));

    repository->printError = std::make_exception_ptr(
        PrinterException(QStringLiteral("No printer selected. Connect a printer in Printer Setup."),
                         FailureKind::noPrinterSelected));
    bloc.add(PosEvent::AddToCart{QStringLiteral("p2")});
    const int loadsBefore = repository->loads;
    bloc.add(PosEvent::PrintBill{});
    settle();
    // The save succeeded, so the printer's message is appended after "Sale saved, but " starting
    // in lower case, and its failure kind is kept.
    EXPECT_EQ(lastNotice(),
              Notice::error(QStringLiteral("Sale saved, but no printer selected. Connect a printer in Printer Setup."),
                            FailureKind::noPrinterSelected));
    EXPECT_TRUE(bloc.state().cartItems.isEmpty());
    // After a saved sale the cart is cleared and the products are loaded once more.
    EXPECT_EQ(repository->loads, loadsBefore + 1);

    repository->saveError = std::make_exception_ptr(std::runtime_error("disk I/O error"));
    bloc.add(PosEvent::AddToCart{QStringLiteral("p2")});
    bloc.add(PosEvent::PrintBill{});
    settle();
    EXPECT_EQ(lastNotice(), Notice::error(QStringLiteral("Failed to save bill"), FailureKind::general));
    // A failed save keeps the cart, and the notice has the general failure kind.
    EXPECT_EQ(cartText(), QStringList{"p2x1@25"});
    EXPECT_FALSE(bloc.state().isPrinting);
}

TEST_F(PosBlocTest, EditedOrderKeepsItsPricesAndIsSavedAndReprinted)
{
    start();
    // The line keeps the order's unit price of 20 rather than Milk's current 25.
    editOrder({{QStringLiteral("p2"), QStringLiteral("Old milk"), 2, 20.0, 40.0}});
    EXPECT_EQ(cartText(), QStringList{"p2x2@20"});
    EXPECT_EQ(bloc.state().editingOrderId, QStringLiteral("o7"));
    // The name snapshot comes from the current product, not the order's stored "Old milk".
    EXPECT_EQ(bloc.state().cartItems[0]->productNameSnapshot, QStringLiteral("Milk"));

    bloc.add(PosEvent::AddToCart{QStringLiteral("p3")});
    repository->printDelay = 30ms;
    bloc.add(PosEvent::PrintBill{});
    // While the order is being updated the cart cannot change.
    bloc.add(PosEvent::AddToCart{QStringLiteral("p1")});
    bloc.add(PosEvent::RemoveFromCart{0});
    bloc.add(PosEvent::CancelOrderEditing{});
    settle();

    ASSERT_EQ(repository->updates.size(), 1);
    EXPECT_EQ(repository->updates[0].orderId, QStringLiteral("o7"));
    EXPECT_EQ(repository->updates[0].items.size(), 2);
    // The edited bill is 2×20 + 5 = 45. At the order's 5% the tax is 2.25, giving 47.25.
    EXPECT_EQ(repository->updates[0].bill, (TaxCalculation{45, true, 5, 2.25, 47.25}));
    EXPECT_EQ(repository->reprintedOrders, QList<qint64>{7});
    EXPECT_EQ(lastNotice(), Notice::success(QStringLiteral("Order updated and bill printed successfully")));
    EXPECT_FALSE(bloc.state().isEditing());
    EXPECT_TRUE(bloc.state().cartItems.isEmpty());
}

TEST_F(PosBlocTest, UpdateFailuresAndPrintingFailuresOfAnEdit)
{
    start();
    editOrder({{QStringLiteral("p1"), QStringLiteral("Green tea"), 1, 10.0, 10.0}});
    repository->updateError = std::make_exception_ptr(BusinessRuleError(QStringLiteral("Order not found")));
    bloc.add(PosEvent::UpdateOrderRequested{});
    settle();
    // The business rule's message follows "Failed to update order: ", and editing continues so the
    // cashier can retry.
    EXPECT_EQ(lastNotice(), Notice::error(QStringLiteral("Failed to update order: Order not found")));
    EXPECT_TRUE(bloc.state().isEditing());
    EXPECT_FALSE(bloc.state().isPrinting);

    repository->updateError = nullptr;
    repository->printError = std::make_exception_ptr(PrinterException(QStringLiteral("Printer did not accept the receipt.")));
    bloc.add(PosEvent::UpdateOrderRequested{});
    settle();
    // The update itself succeeded, so editing ends even though the reprint failed, and the notice
    // has the printerFailed kind.
    EXPECT_EQ(lastNotice(),
              Notice::error(QStringLiteral("Order updated successfully, but printing failed: Printer did not accept the receipt."),
                            FailureKind::printerFailed));
    EXPECT_FALSE(bloc.state().isEditing());
}

TEST_F(PosBlocTest, OrdersThatCannotBeEditedSafelyAreRefused)
{
    start();
    struct Case {
        QList<OrderItemModel> items;
        const char* message;
    };
    // The cases are refused for no items, a missing id, a blank id, a zero quantity, and an id
    // absent from the loaded products.
    const std::vector<Case> cases{
        {{}, "This order has no items and cannot be edited."},
        {{{std::nullopt, "Soap", 1, 2, 2}}, "This order contains a deleted or unidentified product and cannot be edited safely."},
        {{{QStringLiteral("  "), "Soap", 1, 2, 2}}, "This order contains a deleted or unidentified product and cannot be edited safely."},
        {{{QStringLiteral("p1"), "Tea", 0, 2, 2}}, "This order contains an invalid quantity and cannot be edited."},
        {{{QStringLiteral("gone"), "Soap", 1, 2, 2}},
         "Product \"Soap\" is no longer available. This order cannot be edited safely."},
    };
    for (const Case& c : cases) {
        editOrder(c.items);
        EXPECT_EQ(lastNotice(), Notice::error(QString::fromUtf8(c.message)));
        EXPECT_FALSE(bloc.state().isEditing());
    }

    // Lines that could be edited, but no time to print on the new bill.
    editOrder({{QStringLiteral("p1"), "Green tea", 1, 10, 10}}, QDateTime());
    EXPECT_EQ(lastNotice(), Notice::error("The time of this order cannot be read and it cannot be edited."));
    EXPECT_FALSE(bloc.state().isEditing());
    // A refused order leaves nothing in the cart.
    EXPECT_TRUE(bloc.state().cartItems.isEmpty());
}

TEST_F(PosBlocTest, ClearingTheCartKeepsEditingMode)
{
    start();
    editOrder({{QStringLiteral("p1"), QStringLiteral("Green tea"), 1, 10.0, 10.0}});
    // An empty cart still counts as an edit in progress; the next print is refused and no update
    // reaches the repository.
    bloc.add(PosEvent::ClearCart{});
    EXPECT_TRUE(bloc.state().isEditing());
    bloc.add(PosEvent::PrintBill{});
    settle();
    EXPECT_EQ(lastNotice(), Notice::error(QStringLiteral("Cart is empty")));
    EXPECT_TRUE(repository->updates.isEmpty());
}

namespace {

// Every barcoded product costs 12.5 and has 10 in stock unless a stock value is given.
ProductPtr withBarcode(const char* id, const char* name, const char* barcode, qint64 stock = 10)
{
    ProductModel product = *makeProduct(id, name, "Dairy", 12.5);
    product.barcode = QString::fromUtf8(barcode);
    product.stock = stock;
    return std::make_shared<const ProductModel>(product);
}

} // namespace

TEST_F(PosBlocTest, ScanAddsTheOneProductWithTheCodeOrSaysWhyNot)
{
    start();
    // Neither is in the counter's list: a scan reaches the whole catalogue. Stock does not
    // limit a scan any more than a tap.
    repository->barcoded = {withBarcode("b1", "Soap", "8901234567890", 0),
                            withBarcode("b2", "Ghee", "ABC-1"), withBarcode("b3", "Ghee 1L", "ABC-1"),
                            withBarcode("b4", "Oats", "abc-1")};
    struct Case {
        const char* code;
        QStringList cart;
        std::optional<QString> success;
        std::optional<QString> error;
    };
    const Case cases[] = {
        {" 8901234567890 ", {"b1x1@12.5"}, "Added Soap", std::nullopt},
        {"8901234567890", {"b1x2@12.5"}, "Added Soap", std::nullopt},
        {"abc-1", {"b1x2@12.5", "b4x1@12.5"}, "Added Oats", std::nullopt},
        {"89012345", {"b1x2@12.5", "b4x1@12.5"}, std::nullopt, "No product with barcode 89012345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The cases run in order: the padded code adds Soap once and the exact code adds a second.
        // "abc-1" matches only Oats. A prefix of Soap's code matches nothing.
        bloc.add(PosEvent::BarcodeScanned{QString::fromUtf8(c.code)});
        EXPECT_EQ(cartText(), c.cart);
        // Each scan is expected to give exactly the one notice listed for it.
        EXPECT_EQ(notices.take(), QList{c.success ? Notice::success(*c.success) : Notice::error(*c.error)});
    }
    // The code is trimmed before the lookup.
    EXPECT_EQ(repository->lookedUp.first(), QStringLiteral("8901234567890"));
    // The cart total is Soap 2×12.5 plus Oats 12.5, which is 37.5.
    EXPECT_DOUBLE_EQ(bloc.state().totalAmount(), 37.5);

    repository->failLookups = true;
    bloc.add(PosEvent::BarcodeScanned{QStringLiteral("8901234567890")});
    EXPECT_EQ(lastNotice(), Notice::error(QStringLiteral("Could not look up barcode 8901234567890")));
    // A failed lookup adds nothing, so the cart keeps its 3 items.
    EXPECT_EQ(bloc.state().totalItems(), 3);
}

TEST_F(PosBlocTest, SeveralProductsWithTheScannedCodeWaitForTheCashiersChoice)
{
    start();
    repository->barcoded = {withBarcode("b2", "Ghee", "ABC-1"), withBarcode("b3", "Ghee 1L", "ABC-1")};
    bloc.add(PosEvent::BarcodeScanned{QStringLiteral("ABC-1")});
    // Two matches put both on offer and leave the cart untouched until the cashier chooses one.
    EXPECT_EQ(bloc.state().barcodeChoices, repository->barcoded);
    EXPECT_EQ(bloc.state().barcodeChoiceCode, QStringLiteral("ABC-1"));
    EXPECT_TRUE(bloc.state().cartItems.isEmpty());

    bloc.add(PosEvent::BarcodeProductChosen{QStringLiteral("b3")});
    EXPECT_EQ(cartText(), QStringList{"b3x1@12.5"});
    EXPECT_EQ(lastNotice(), Notice::success(QStringLiteral("Added Ghee 1L")));
    EXPECT_TRUE(bloc.state().barcodeChoices.isEmpty());

    bloc.add(PosEvent::BarcodeScanned{QStringLiteral("ABC-1")});
    // Choosing nothing dismisses the offer without adding anything.
    bloc.add(PosEvent::BarcodeProductChosen{std::nullopt});
    EXPECT_TRUE(bloc.state().barcodeChoices.isEmpty());
    EXPECT_EQ(cartText(), QStringList{"b3x1@12.5"});
}

TEST_F(PosBlocTest, ScanInEditingModeAddsToTheOrderButNotWhileItIsSaved)
{
    start();
    repository->barcoded = {withBarcode("b1", "Soap", "8901234567890")};
    editOrder({{QStringLiteral("p2"), QStringLiteral("Old milk"), 2, 20.0, 40.0}});
    bloc.add(PosEvent::BarcodeScanned{QStringLiteral("8901234567890")});
    // A scanned product is appended to the order being edited.
    EXPECT_EQ(cartText(), (QStringList{"p2x2@20", "b1x1@12.5"}));
    EXPECT_TRUE(bloc.state().isEditing());

    repository->printDelay = 30ms;
    bloc.add(PosEvent::UpdateOrderRequested{});
    // Both the scan and the submitted search arrive during the 30ms update. They are ignored, so
    // the saved order has Soap at quantity 1.
    bloc.add(PosEvent::BarcodeScanned{QStringLiteral("8901234567890")});
    bloc.add(PosEvent::SearchSubmitted{QStringLiteral("8901234567890")});
    settle();
    ASSERT_EQ(repository->updates.size(), 1);
    EXPECT_EQ(repository->updates[0].items.size(), 2);
    EXPECT_EQ(repository->updates[0].items[1]->qty, 1);
}

TEST_F(PosBlocTest, EnterInTheSearchAddsByBarcodeElseTheOnlyProductShown)
{
    start();
    repository->barcoded = {withBarcode("b1", "Soap", "tea")};
    struct Case {
        const char* search;
        QStringList cart;
    };
    const Case cases[] = {
        // The barcode wins over the products the text finds by name.
        {"tea", {"b1x1@12.5"}},
        {"milk", {"b1x1@12.5", "p2x1@25"}},
        {"n", {"b1x1@12.5", "p2x1@25"}},
        {"zzz", {"b1x1@12.5", "p2x1@25"}},
        {"  ", {"b1x1@12.5", "p2x1@25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        bloc.add(PosEvent::SearchChanged{QString::fromUtf8(c.search)});
        // On submit, a barcode match is added first. Otherwise a product is added only if exactly
        // one is shown: "milk" shows only Milk, while "n" shows Green tea and Bun, so it adds
        // nothing. No case gives an error notice.
        bloc.add(PosEvent::SearchSubmitted{QString::fromUtf8(c.search)});
        EXPECT_EQ(cartText(), c.cart);
        EXPECT_FALSE(std::ranges::any_of(notices.take(), &Notice::isError));
    }

    // A failed look-up still lets the only product shown be added.
    repository->failLookups = true;
    bloc.add(PosEvent::SearchChanged{QStringLiteral("bun")});
    // With lookups failing, "bun" shows only Bun, which is still added.
    bloc.add(PosEvent::SearchSubmitted{QStringLiteral("bun")});
    EXPECT_EQ(cartText(), (QStringList{"b1x1@12.5", "p2x1@25", "p3x1@5"}));
    EXPECT_EQ(lastNotice(), Notice::success(QStringLiteral("Added Bun")));
    bloc.add(PosEvent::SearchChanged{QStringLiteral("n")});
    // Two products are shown and the lookup failed, so the failure is reported instead.
    bloc.add(PosEvent::SearchSubmitted{QStringLiteral("n")});
    EXPECT_EQ(lastNotice(), Notice::error(QStringLiteral("Could not look up barcode n")));
    EXPECT_EQ(bloc.state().totalItems(), 3);
}

TEST(PosBlocTextTest, MessageHelpers)
{
    // Surrounding spaces are trimmed, and blank input falls back to a fixed phrase; the same holds
    // for the update and printing messages.
    EXPECT_EQ(PosBloc::_sentenceLower(QStringLiteral("  Printer is off ")), QStringLiteral("printer is off"));
    EXPECT_EQ(PosBloc::_sentenceLower(QStringLiteral("  ")), QStringLiteral("printing failed"));
    EXPECT_EQ(PosBloc::_updateErrorMessage(std::runtime_error("")), QStringLiteral("Failed to update order"));
    EXPECT_EQ(PosBloc::_printingErrorMessage(std::runtime_error("paper out")), QStringLiteral("paper out"));
    EXPECT_EQ(PosBloc::_printingErrorMessage(std::runtime_error("")), QStringLiteral("Printing failed"));
    EXPECT_EQ(toString(PosEvent::Any{PosEvent::AddToCart{QStringLiteral("42")}}),
              QStringLiteral("PosEvent.addToCart(productId: 42)"));
}

TEST_F(PosBlocTest, ThePaymentTravelsWithTheBillAndShortCashIsRefusedFirst)
{
    bloc.add(PosEvent::Started{});
    bloc.add(PosEvent::AddToCart{QStringLiteral("p2")});
    // The cart total is 25. This payment is refused before any bill starts, and the cart is kept.
    bloc.add(PosEvent::PrintBill{Payment::cash(20, 20)});
    settle();
    EXPECT_EQ(lastNotice(), Notice::error(QStringLiteral("Amount received is less than the total")));
    EXPECT_EQ(repository->billsStarted, 0);
    EXPECT_EQ(bloc.state().cartItems.size(), 1);

    // The accepted payment reaches printBill exactly as given.
    bloc.add(PosEvent::PrintBill{Payment::cash(30, 25)});
    settle();
    ASSERT_EQ(repository->billPayments.size(), 1);
    EXPECT_EQ(repository->billPayments.first(), Payment::cash(30, 25));
}

TEST_F(PosBlocTest, OpenDrawerIsOfferedWithADrawerAndTellsHowItWent)
{
    repository->cashDrawer = true;
    bloc.add(PosEvent::Started{});
    // Whether a drawer exists is read while loading.
    EXPECT_TRUE(bloc.state().hasCashDrawer);

    bloc.add(PosEvent::OpenDrawerRequested{});
    settle();
    EXPECT_EQ(repository->drawerOpenings, 1);
    EXPECT_EQ(lastNotice(), Notice::success(QStringLiteral("Cash drawer opened")));

    repository->printError = std::make_exception_ptr(
        PrinterException(QStringLiteral("No printer selected"), FailureKind::noPrinterSelected));
    // The printer error's message and kind are passed through unchanged, and the drawer count
    // stays at 1.
    bloc.add(PosEvent::OpenDrawerRequested{});
    settle();
    EXPECT_EQ(lastNotice(), Notice::error(QStringLiteral("No printer selected"),
                                          FailureKind::noPrinterSelected));
    EXPECT_EQ(repository->drawerOpenings, 1);
}
