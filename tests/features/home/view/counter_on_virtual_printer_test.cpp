// A shop rings up a sale on the counter screen and prints it on the loopback printer: the
// receipt carries the figures the screen shows, and a shop name changed in the store settings
// dialog appears on the next receipt.

#include "features/home/view/counter_screen_fixture.h"

#include "printing/printing_test_support.h"
#include "printing/storage/printer_repository.h"
#include "virtual_printer/escpos_text.h"
#include "virtual_printer/virtual_printer.h"

#include <QLineEdit>

using namespace countertest;

namespace {

class CounterOnVirtualPrinterTest : public CounterScreenFixture {
protected:
    CounterOnVirtualPrinterTest()
    {
        EXPECT_TRUE(printer.listen());
        registry.get<PrinterRepository>()->saveSelectedPrinter(printingtest::networkPrinter(printer));
        registry.get<AppDatabase>()->saveAppSettings({{QStringLiteral("shop_name"), QStringLiteral("Corner Shop")},
                                                      {QStringLiteral("shop_mobile"), QStringLiteral("98765")}});
        addProduct(QStringLiteral("Green Tea"), 40);
        addProduct(QStringLiteral("Masala Chai"), 12.5);
    }

    // Prints the cart and gives the receipt as the printer received it.
    QString printAndReadReceipt()
    {
        const qsizetype before = printer.jobs().size();
        click(QStringLiteral("printBillButton"));
        EXPECT_TRUE(waitUntil([&] { return printer.jobs().size() > before; }, std::chrono::seconds(15)));
        EXPECT_TRUE(waitUntil([this] { return snackbarShows(QStringLiteral("Bill printed successfully"),
                                                            SnackbarKind::success); }));
        return printer.jobs().isEmpty() ? QString() : escpostext::render(printer.jobs().last()).join('\n');
    }

    VirtualPrinter printer;
};

} // namespace

TEST_F(CounterOnVirtualPrinterTest, ReceiptCarriesTheTotalsOnScreen)
{
    open();
    setTax(true, QStringLiteral("18.0"));
    ASSERT_TRUE(waitUntil([this] { return settingsBloc->state().taxEnabled; }));
    tapProduct(QStringLiteral("Green Tea"));
    tapProduct(QStringLiteral("Green Tea"));
    tapProduct(QStringLiteral("Masala Chai"));

    const QString totalOnScreen = textOf(QStringLiteral("totalValue"));
    EXPECT_EQ(totalOnScreen, QStringLiteral("₹ 109.15"));
    const QString receipt = printAndReadReceipt();
    EXPECT_TRUE(receipt.contains(QStringLiteral("Corner Shop"))) << qPrintable(receipt);
    EXPECT_TRUE(receipt.contains(QStringLiteral("Rs.") + totalOnScreen.mid(2))) << qPrintable(receipt);
    EXPECT_TRUE(receipt.contains(QStringLiteral("Rs.16.65"))) << qPrintable(receipt);
}

TEST_F(CounterOnVirtualPrinterTest, ShopNameSavedInTheSettingsDialogIsOnTheNextReceipt)
{
    open();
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
    printer.setCondition(VirtualPrinter::Condition::paperOut);
    open();
    tapProduct(QStringLiteral("Green Tea"));

    click(QStringLiteral("printBillButton"));

    EXPECT_TRUE(waitUntil([this] {
        return snackbarShows(QStringLiteral("Sale saved, but printer is out of paper"),
                             SnackbarKind::error);
    }));
    EXPECT_EQ(storedOrder(*registry.get<AppDatabase>(), 1).items.size(), 1);
    EXPECT_EQ(printer.statusRequests(), (QList<int>{2, 4}));
    EXPECT_TRUE(printer.jobs().isEmpty());
}
