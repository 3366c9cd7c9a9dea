// A shop rings up a sale on the counter screen and prints it on the loopback printer: the
// receipt carries the figures the screen shows, and a shop name changed in the store settings
// dialog appears on the next receipt.

#include "features/home/view/counter_screen_fixture.h"

#include "printing/printing_test_support.h"
#include "printing/storage/printer_repository.h"
#include "shared/ui/app_colors.h"
#include "virtual_printer/escpos_text.h"
#include "virtual_printer/virtual_printer.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <SQLiteCpp/Statement.h>

using namespace countertest;

namespace {

// Adds to the shared counter fixture a loopback printer saved as the shop's printer, a shop name
// and mobile, and two products. The products sit in the fixture's default Tea category with stock
// 10.
class CounterOnVirtualPrinterTest : public CounterScreenFixture {
protected:
    CounterOnVirtualPrinterTest()
    {
        // The printer is listening first, so networkPrinter(printer) describes a running printer
        // when it is saved.
        EXPECT_TRUE(printer.listen());
        registry.get<PrinterRepository>()->saveSelectedPrinter(printingtest::networkPrinter(printer));
        registry.get<AppDatabase>()->saveAppSettings({{QStringLiteral("shop_name"), QStringLiteral("Corner Shop")},
                                                      {QStringLiteral("shop_mobile"), QStringLiteral("98765")}});
        // Green Tea at 40 and Masala Chai at 12.5 are the prices the totals below are worked from.
        addProduct(QStringLiteral("Green Tea"), 40);
        addProduct(QStringLiteral("Masala Chai"), 12.5);
    }

    // Prints the cart and gives the receipt as the printer received it.
    QString printAndReadReceipt()
    {
        // Counting before the click lets the wait tell a new job from ones printed earlier in the
        // same test.
        const qsizetype before = printer.jobs().size();
        click(QStringLiteral("printBillButton"));
        EXPECT_TRUE(waitUntil([&] { return printer.jobs().size() > before; }, std::chrono::seconds(15)));
        // Printing counts as done only once the screen also says so. Neither wait stops the test
        // on failure, and the text is empty if no job ever arrived.
        EXPECT_TRUE(waitUntil([this] { return snackbarShows(QStringLiteral("Bill printed successfully"),
                                                            SnackbarKind::success); }));
        return printer.jobs().isEmpty() ? QString() : escpostext::render(printer.jobs().last()).join('\n');
    }

    VirtualPrinter printer;
};

} // namespace

// Two teas at 40 and one chai at 12.5 give 92.50. Adding 18 percent (16.65) makes 109.15, which
// must appear on screen and on the receipt.
TEST_F(CounterOnVirtualPrinterTest, ReceiptCarriesTheTotalsOnScreen)
{
    open();
    setTax(true, QStringLiteral("18.0"));
    // setTax only adds the event, so the screen's figures are read once the settings state has
    // taken the tax on.
    ASSERT_TRUE(waitUntil([this] { return settingsBloc->state().taxEnabled; }));
    tapProduct(QStringLiteral("Green Tea"));
    tapProduct(QStringLiteral("Green Tea"));
    tapProduct(QStringLiteral("Masala Chai"));

    const QString totalOnScreen = textOf(QStringLiteral("totalValue"));
    EXPECT_EQ(totalOnScreen, QStringLiteral("₹ 109.15"));
    const QString receipt = printAndReadReceipt();
    EXPECT_TRUE(receipt.contains(QStringLiteral("Corner Shop"))) << qPrintable(receipt);
    // mid(2) drops the rupee sign and the space after it, leaving "109.15" to be found after the
    // receipt's "Rs." prefix.
    EXPECT_TRUE(receipt.contains(QStringLiteral("Rs.") + totalOnScreen.mid(2))) << qPrintable(receipt);
    EXPECT_TRUE(receipt.contains(QStringLiteral("Rs.16.65"))) << qPrintable(receipt);
}

// The dialog is answered by typing into its fields as a person would. The old name must be gone
// from the next receipt, not just the new one present.
TEST_F(CounterOnVirtualPrinterTest, ShopNameSavedInTheSettingsDialogIsOnTheNextReceipt)
{
    open();
    // The hook is set before the click that opens the dialog, so it is in place when the dialog
    // shows.
    answerDialogs([](QDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("shopNameField"));
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Tillora Tea House"));
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("saveSettingsButton")), Qt::LeftButton);
    });
    click(QStringLiteral("settingsButton"));
    ASSERT_TRUE(waitUntil([this] { return snackbarShows(QStringLiteral("Settings saved"), SnackbarKind::success); }));

    tapProduct(QStringLiteral("Masala Chai"));
    const QString receipt = printAndReadReceipt();
    EXPECT_TRUE(receipt.contains(QStringLiteral("Tillora Tea House"))) << qPrintable(receipt);
    EXPECT_FALSE(receipt.contains(QStringLiteral("Corner Shop"))) << qPrintable(receipt);
}

TEST_F(CounterOnVirtualPrinterTest, PrinterOutOfPaperKeepsTheSaleAndSaysSo)
{
    // The condition is set before the screen opens, so the very first print meets it.
    printer.setCondition(VirtualPrinter::Condition::paperOut);
    open();
    tapProduct(QStringLiteral("Green Tea"));

    click(QStringLiteral("printBillButton"));

    EXPECT_TRUE(waitUntil([this] {
        return snackbarShows(QStringLiteral("Sale saved, but printer is out of paper"),
                             SnackbarKind::error);
    }));
    // The order is stored as number 1 with its one line, even though nothing is printed.
    EXPECT_EQ(storedOrder(*registry.get<AppDatabase>(), 1).items.size(), 1);
    // The status requests the printer received must be exactly these two, in this order.
    EXPECT_EQ(printer.statusRequests(), (QList<int>{2, 4}));
    EXPECT_TRUE(printer.jobs().isEmpty());
}

namespace {

// Payments asked before printing, on a printer with a cash drawer on pin 2.
class CounterPaymentTest : public CounterOnVirtualPrinterTest {
protected:
    // Biscuits at 65.49 is the item every payment test sells, and its change is not a round
    // number. The UPI id is what the QR code's link must carry.
    CounterPaymentTest()
    {
        auto printers = registry.get<PrinterRepository>();
        // The ticket format is saved for the same printer the base fixture selected.
        printers->saveTicketFormat(printingtest::networkPrinter(printer), {.drawer = CashDrawer::pin2});
        registry.get<AppDatabase>()->saveAppSettings({{QStringLiteral("ask_for_payment"), QStringLiteral("true")},
                                                      {QStringLiteral("upi_id"), QStringLiteral("corner@bank")}});
        addProduct(QStringLiteral("Biscuits"), 65.49);
    }

    // Finds a dialog's child by object name. A missing child fails the test without stopping it,
    // and null is returned.
    template <typename T = QWidget> static T* in(QDialog& dialog, const char* name)
    {
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    static void clickIn(QDialog& dialog, const char* name)
    {
        QTest::mouseClick(in<QAbstractButton>(dialog, name), Qt::LeftButton);
    }

    // The rendered lines of the newest job, or an empty list if nothing was printed.
    QStringList lastReceipt() const
    {
        return printer.jobs().isEmpty() ? QStringList() : escpostext::render(printer.jobs().last());
    }

    // NULL columns come back as the word NULL, so a missing amount can be told apart from a stored
    // one. "none" means no order with that number was stored.
    std::string storedPayment(qint64 orderNumber)
    {
        SQLite::Statement row(registry.get<AppDatabase>()->database(),
                              "SELECT COALESCE(payment_method, 'NULL') || '|' || "
                              "COALESCE(amount_received, 'NULL') || '|' || COALESCE(change_given, 'NULL') "
                              "FROM sale_orders WHERE order_number = ?");
        row.bind(1, static_cast<int64_t>(orderNumber));
        return row.executeStep() ? row.getColumn(0).getString() : std::string("none");
    }
};

// The dialog's texts as a person reads them, once answered.
struct PaymentSeen {
    QString total;
    QStringList methods;
    QStringList quickAmounts;
    QString change;
    QString refusal;
};

} // namespace

// The dialog is driven in two rounds. First 50 is refused, being under 65.49; then 100 gives 100 -
// 65.49 = 34.51 change. The drawer pulse leads the job, ahead of the receipt, and the stored order
// keeps the method, amount and change.
TEST_F(CounterPaymentTest, ACashSaleShowsTheChangeOpensTheDrawerAndPrintsThePayment)
{
    open();
    tapProduct(QStringLiteral("Biscuits"));
    PaymentSeen seen;
    answerDialogs([&seen](QDialog& dialog) {
        seen.total = in<QLabel>(dialog, "paymentTotal")->text();
        // Method buttons are recognised by their name prefix and read by accessible name. Each
        // quick-amount button's accessible name must equal its visible text.
        for (QAbstractButton* method : dialog.findChildren<QAbstractButton*>()) {
            if (method->objectName().startsWith(QStringLiteral("paymentMethod"))) {
                seen.methods << method->accessibleName();
            } else if (method->objectName() == QStringLiteral("quickAmountButton")) {
                seen.quickAmounts << method->text();
                EXPECT_EQ(method->accessibleName(), method->text());
            }
        }
        auto* received = in<QLineEdit>(dialog, "amountReceivedField");
        received->setFocus();
        QTest::keyClicks(received, QStringLiteral("50"));
        // Confirming with too little must keep the dialog open and show the refusal in the label
        // where the change appears.
        clickIn(dialog, "paymentConfirmButton");
        seen.refusal = in<QLabel>(dialog, "paymentChange")->text();
        received->clear();
        QTest::keyClicks(received, QStringLiteral("100"));
        seen.change = in<QLabel>(dialog, "paymentChange")->text();
        clickIn(dialog, "paymentConfirmButton");
    });
    // The click that opens the dialog comes after the hook is set, and the hook answers the dialog
    // once it is waiting.
    click(QStringLiteral("printBillButton"));
    ASSERT_TRUE(waitUntil([&] { return printer.jobs().size() == 1; }, std::chrono::seconds(15)));

    // Exactly one dialog opened during the whole sale.
    EXPECT_EQ(dialogTitles, QStringList{"Payment"});
    EXPECT_EQ(seen.total, QStringLiteral("Total ₹65.49"));
    EXPECT_EQ(seen.methods, (QStringList{"Cash", "UPI", "Card", "Other"}));
    // The first quick amount is the exact total, followed by larger amounts.
    EXPECT_EQ(seen.quickAmounts,
              (QStringList{"₹65.49", "₹70.00", "₹100.00", "₹500.00", "₹2000.00"}));
    EXPECT_EQ(seen.refusal, QStringLiteral("Amount received is less than the total"));
    EXPECT_EQ(seen.change, QStringLiteral("Change ₹34.51"));
    const QStringList receipt = lastReceipt();
    EXPECT_EQ(receipt.value(0), QStringLiteral("[drawer pin 2]"));
    for (const char* line : {"L |Paid by Cash", "L |Received                               Rs.100.00",
                             "L |Change                                  Rs.34.51"}) {
        EXPECT_TRUE(receipt.contains(QString::fromUtf8(line))) << line << "\n" << qPrintable(receipt.join('\n'));
    }
    EXPECT_EQ(storedPayment(1), "cash|100.0|34.51");
}

// A cancelled payment must leave the cart as it was, store no order and send nothing to the
// printer.
TEST_F(CounterPaymentTest, CancelRecordsNothingAndKeepsTheCart)
{
    open();
    tapProduct(QStringLiteral("Biscuits"));
    answerDialogs([](QDialog& dialog) { clickIn(dialog, "paymentCancelButton"); });
    click(QStringLiteral("printBillButton"));
    // Once the dialog has shown, the short wait lets the cancel be handled before the checks run.
    ASSERT_TRUE(waitUntil([this] { return !dialogTitles.isEmpty(); }));
    QTest::qWait(50);
    EXPECT_EQ(posBloc->state().cartItems.size(), 1);
    EXPECT_EQ(storedPayment(1), "none");
    EXPECT_TRUE(printer.jobs().isEmpty());
}

// Choosing UPI must show a QR code that an outside decoder reads back as the payment link for this
// shop and total. The chosen method button must be filled with the primary colour, while the
// others keep the surface colour.
TEST_F(CounterPaymentTest, AUpiSaleShowsTheQrCodeOfThePaymentLink)
{
    open();
    tapProduct(QStringLiteral("Biscuits"));
    QString decoded;
    QColor chosenFill;
    QColor otherFill;
    answerDialogs([&](QDialog& dialog) {
        clickIn(dialog, "paymentMethodUPI");
        // The chosen method must stand out from the others, not only be checked.
        const auto fill = [&dialog](const char* name) {
            const QImage look = in<QAbstractButton>(dialog, name)->grab().toImage();
            // A point near the left edge at mid-height is read as the button's fill.
            return look.pixelColor(look.width() / 12, look.height() / 2);
        };
        chosenFill = fill("paymentMethodUPI");
        otherFill = fill("paymentMethodCash");
        auto* code = in<QWidget>(dialog, "upiQrCode");
        EXPECT_TRUE(code->isVisible());
        QTemporaryDir imageFolder;
        const QString image = imageFolder.filePath(QStringLiteral("qr.png"));
        EXPECT_TRUE(code->grab().save(image));
        // zbarimg must be installed. It is given the grabbed image file, and with --raw and -q it
        // prints only the decoded text.
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), image});
        EXPECT_TRUE(zbar.waitForFinished(10000));
        decoded = QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
        clickIn(dialog, "paymentConfirmButton");
    });
    click(QStringLiteral("printBillButton"));
    ASSERT_TRUE(waitUntil([&] { return printer.jobs().size() == 1; }, std::chrono::seconds(15)));

    // The link carries the UPI id, the URL-encoded shop name, the total and the currency.
    EXPECT_EQ(decoded, QStringLiteral("upi://pay?pa=corner@bank&pn=Corner%20Shop&am=65.49&cu=INR"));
    EXPECT_EQ(chosenFill, AppColors::primary);
    EXPECT_EQ(otherFill, AppColors::surface);
    const QStringList receipt = lastReceipt();
    // A UPI sale opens no drawer, so the job starts with the printer reset rather than the pulse.
    EXPECT_EQ(receipt.value(0), QStringLiteral("-- reset --"));
    EXPECT_TRUE(receipt.contains(QStringLiteral("L |Paid by UPI")));
    // For UPI only the method is stored, with no amount or change.
    EXPECT_EQ(storedPayment(1), "upi|NULL|NULL");
}

// The button must be shown when a drawer is set up, with an accessible name equal to its text.
TEST_F(CounterPaymentTest, OpenDrawerSendsThePulseAlone)
{
    open();
    ASSERT_TRUE(isShown(QStringLiteral("openDrawerButton")));
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("openDrawerButton"))->accessibleName(),
              find<QAbstractButton>(QStringLiteral("openDrawerButton"))->text());
    click(QStringLiteral("openDrawerButton"));
    // Nothing is cut, so the pulse is all the printer received, not a job of its own.
    ASSERT_TRUE(waitUntil([&] { return !printer.received().isEmpty(); }, std::chrono::seconds(15)));
    // The raw bytes must match exactly, and they must render as the drawer pulse on pin 2.
    EXPECT_EQ(printer.received(), QByteArray("\x1B\x70\x00\x19\xFA", 5));
    EXPECT_EQ(escpostext::render(printer.received()), QStringList{"[drawer pin 2]"});
    EXPECT_TRUE(waitUntil([this] {
        return snackbarShows(QStringLiteral("Cash drawer opened"), SnackbarKind::success);
    }));
}

// The base fixture neither asks for payment nor sets up a drawer. So the drawer button stays
// hidden, no dialog opens and the receipt has no payment line.
TEST_F(CounterOnVirtualPrinterTest, WithoutPaymentsAskedNoDialogOpensAndNoDrawerIsOffered)
{
    open();
    EXPECT_FALSE(isShown(QStringLiteral("openDrawerButton")));
    tapProduct(QStringLiteral("Green Tea"));
    const QString receipt = printAndReadReceipt();
    EXPECT_TRUE(dialogTitles.isEmpty());
    EXPECT_FALSE(receipt.contains(QStringLiteral("Paid by"))) << qPrintable(receipt);
}
