// The reports' service over the real composition: sales recorded on several days come back as
// the day's figures, as a PDF whose figures match the database and as a report ticket on the
// loopback printer; every failure comes back as the text the screen shows.

#include "features/report/domain/reports_repository.h"

#include "composition/injection.h"
#include "composition/service_locator.h"
#include "data/helper/sales_helper.h"
#include "pdf_tools.h"
#include "printing/printing_test_support.h"
#include "printing/storage/printer_repository.h"
#include "support/fake_report_file_platform.h"
#include "virtual_printer/escpos_text.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono;
using printingtest::await;

namespace {

// Each test gets a fresh registry over a temporary data directory, with the clock and the report
// file platform replaced by fakes the test holds and drives.
class ReportsServiceTest : public ::testing::Test {
protected:
    ReportsServiceTest()
    {
        // The real composition is registered first and the two fakes after it, so that lookups of
        // Clock and ReportFilePlatform give the fixture's own objects.
        configureDependencies(registry, data.path());
        registry.registerLazySingleton<Clock>([this](ServiceLocator&) { return clock; });
        registry.registerLazySingleton<ReportFilePlatform>(
            [this](ServiceLocator&) { return files; });
        // The database is initialised before anything writes to it, since the setting and the rows
        // below need its tables.
        registry.get<AppDatabase>()->init();
        // The printed-ticket test looks for this shop name on the ticket.
        registry.get<AppDatabase>()->saveAppSetting(QStringLiteral("shop_name"),
                                                    QStringLiteral("Corner Shop"));
        // One category and the product with id 'chai' at 12.5, which every sale made by sellOn
        // refers to.
        registry.get<AppDatabase>()->database().exec(
            "INSERT INTO categories (id, name, created_at, updated_at) VALUES ('c', 'Tea', 'x', "
            "'x');"
            "INSERT INTO products (id, name, price, category_id, stock, created_at, updated_at) "
            "VALUES ('chai', 'Masala Chai', 12.5, 'c', 100, 'x', 'x')");
    }

    // One sale of `qty` teas at 12.5, with 10 % tax, in the afternoon of the given day of March
    // 2026; each sale a minute after the one before, so that each has its own id.
    void sellOn(int dayOfMarch, qint64 qty)
    {
        // The clock is set to noon plus one minute per recorded sale, so the first sale falls at
        // 12:01 and the second at 12:02, and no two sales share a time.
        clock->set(sys_days(year(2026) / March / dayOfMarch) + 12h + minutes(++salesRecorded));
        const Cart cart{std::make_shared<const CartItemModel>(
            CartItemModel{QStringLiteral("chai"), QStringLiteral("Masala Chai"), 12.5, 0, qty})};
        // Tax is on at 10 %, so selling two teas gives a subtotal of 25, a tax of 2.5 and a total
        // of 27.5, which is the 2 March figure the chart test expects.
        registry.get<SalesHelper>()->recordSale(cart, TaxCalculation::from(cart, {true, 10}), qty);
    }

    // The repository is looked up in the registry on every call, so each test reaches it through
    // the same composition.
    ReportsRepository& service() { return *registry.get<ReportsRepository>(); }

    // Members are built in declaration order, so the time zone is fixed to UTC before the registry
    // exists and the noon sales fall on the day asked for.
    ScopedTimeZone zone{"UTC"};
    // The data directory is declared before the registry and the fakes because the constructor
    // body and the files fake both take their paths from it.
    QTemporaryDir data;
    ServiceLocator registry;
    // The registry's lambdas hand out this same pointer, so moving the clock here moves it for the
    // code under test.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // Reports are written to a Documents folder inside the temporary directory; the tests expect
    // the PDF path there.
    std::shared_ptr<FakeReportFilePlatform> files =
        std::make_shared<FakeReportFilePlatform>(data.path() + QStringLiteral("/Documents"));
    // Feeds the minute offset in sellOn.
    int salesRecorded = 0;
};

} // namespace

TEST_F(ReportsServiceTest, DayFiguresComeFromTheSalesOfThatDay)
{
    // The sale on 2 March must stay out of the 4 March summary but appears in the chart.
    sellOn(2, 2);
    sellOn(4, 1);
    sellOn(4, 3);

    const auto summary = service().getSalesSummary(QDate(2026, 3, 4));
    ASSERT_TRUE(summary.isSuccess());
    // Worked: 12.5 × 1 + 12.5 × 3 gives a subtotal of 50, a tax of 5 and a total of 55, from 2
    // orders and 4 items.
    EXPECT_EQ(summary.value(), (SalesSummaryModel{2, 55, 50, 5, 4}));
    const auto top = service().getTopSellingProducts(QDate(2026, 3, 4));
    ASSERT_TRUE(top.isSuccess());
    // The product amount is 50, the subtotal without tax.
    EXPECT_EQ(top.value(), (QList<TopSellingProductModel>{{"Masala Chai", 4, 50}}));
    const auto chart = service().getWeeklySalesChart(QDate(2026, 3, 4));
    ASSERT_TRUE(chart.isSuccess());
    // The chart runs up to the asked day, and days without sales still have an entry with 0.
    EXPECT_EQ(chart.value(), (QList<WeeklySalesDataModel>{
                                 {"1 Mar", 0}, {"2 Mar", 27.5}, {"3 Mar", 0}, {"4 Mar", 55}}));
}

TEST_F(ReportsServiceTest, PdfReportCarriesTheFiguresOfTheDatabase)
{
    sellOn(2, 2);
    sellOn(4, 4);
    // The report is made at 18:00 on 4 March; the foot shows this time and the file name carries
    // 4_3_2026.
    clock->set(sys_days(year(2026) / March / 4) + 18h);

    // await gives nothing when the task has not finished, hence the check of path before its
    // result.
    const auto path = await(service().downloadSalesReport(QDate(2026, 3, 2), QDate(2026, 3, 4)));

    ASSERT_TRUE(path && path->isSuccess())
        << (path ? qPrintable(path->errorMessage()) : "not finished");
    EXPECT_EQ(path->value(),
              data.path() + QStringLiteral("/Documents/TavrinPos_saleReport_4_3_2026.pdf"));
    // The pages are flattened into one list so that the last line of the whole document can be
    // checked.
    QStringList lines;
    for (const QStringList& page : pdftools::pageLines(path->value())) {
        lines << page;
    }
    const QString text = lines.join(QLatin1Char('\n'));
    // pageLines squeezes the layout columns to single spaces. Worked: subtotal 25 + 50 = 75, tax
    // 7.5, revenue 82.5, 6 products, and 82.5 over 3 days gives 27.5. The day with no sale is
    // listed with 0.
    for (const char* line :
         {"Total Orders : 2", "Subtotal : 75", "Tax Collected : 7.5", "Total Revenue : 82.5",
          "Products Sold : 6", "Average Daily Sales : 27.5", "04/03/2026 1 55", "03/03/2026 0 0",
          "02/03/2026 1 27.5", "Masala Chai 6 75"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << qPrintable(text);
    }
    // The last thing done with the file platform is opening the saved PDF.
    EXPECT_EQ(files->calls.last(), QStringLiteral("open ") + path->value());
    // No web address is set: the foot ends with the time, and no made-up address is printed.
    EXPECT_EQ(lines.last(), QStringLiteral("6:00 PM"));
}

TEST_F(ReportsServiceTest, TheFootLinksToTheWebAddressSetForTheMaker)
{
    registry.get<AppDatabase>()->saveAppSetting(
        QStringLiteral("maker_web_address"), QStringLiteral(" https://corner-shop.example/pos "));
    clock->set(sys_days(year(2026) / March / 4) + 18h);

    // No sales are recorded, so this checks only the foot of a report for one empty day.
    const auto path = await(service().downloadSalesReport(QDate(2026, 3, 4), QDate(2026, 3, 4)));

    ASSERT_TRUE(path && path->isSuccess());
    EXPECT_EQ(pdftools::pageLines(path->value()).last().last(),
              QStringLiteral("https://corner-shop.example/pos"));
}

TEST_F(ReportsServiceTest, AStoredReportIsDoneEvenWhenNothingCanShowIt)
{
    // The fake now refuses both to open and to share the file.
    files->opens = false;
    files->shares = false;
    clock->set(sys_days(year(2026) / March / 4) + 18h);

    const auto path = await(service().downloadSalesReport(QDate(2026, 3, 4), QDate(2026, 3, 4)));

    ASSERT_TRUE(path);
    // The whole result is compared with a plain success, so no error message rides along with the
    // stored path.
    EXPECT_EQ(*path,
              ResponseResult<QString>::success(
                  data.path() + QStringLiteral("/Documents/TavrinPos_saleReport_4_3_2026.pdf")));
    EXPECT_TRUE(QFile::exists(path->value()));
}

TEST_F(ReportsServiceTest, ReportTicketReachesTheSelectedPrinter)
{
    // The virtual printer listens locally and is saved as the selected network printer.
    VirtualPrinter printer;
    ASSERT_TRUE(printer.listen());
    registry.get<PrinterRepository>()->saveSelectedPrinter(printingtest::networkPrinter(printer));
    sellOn(3, 2);

    // A one-day range over the single sale of two teas, so the ticket total is 27.50.
    const auto printed = await(service().printSalesReport(QDate(2026, 3, 3), QDate(2026, 3, 3)));

    ASSERT_TRUE(printed && printed->isSuccess())
        << (printed ? qPrintable(printed->errorMessage()) : "not finished");
    // The print result can arrive before the printer has received the job, hence the wait for a
    // job.
    ASSERT_TRUE(waitUntil([&] { return !printer.jobs().isEmpty(); }));
    // The raw bytes of the last job are rendered back to text lines so the ticket can be searched.
    const QString ticket = escpostext::render(printer.jobs().last()).join('\n');
    EXPECT_TRUE(ticket.contains(QStringLiteral("Corner Shop"))) << qPrintable(ticket);
    EXPECT_TRUE(ticket.contains(QStringLiteral("03/03/2026 - 03/03/2026"))) << qPrintable(ticket);
    EXPECT_TRUE(ticket.contains(QStringLiteral("Rs.27.50"))) << qPrintable(ticket);
}

TEST_F(ReportsServiceTest, FailuresComeBackAsTheTextsToShow)
{
    // The start is the day after the end, which gives a reversed range.
    const QDate start(2026, 3, 5);
    const QDate dayBefore(2026, 3, 4);
    // The same range message comes back under both the download prefix and the print prefix.
    const QString rangeError =
        QStringLiteral("Invalid argument (endDate): Must not precede startDate");

    const auto reversedPdf = await(service().downloadSalesReport(start, dayBefore));
    ASSERT_TRUE(reversedPdf);
    EXPECT_EQ(reversedPdf->errorMessage(),
              QStringLiteral("Failed to generate report: ") + rangeError);
    const auto reversedPrint = await(service().printSalesReport(start, dayBefore));
    ASSERT_TRUE(reversedPrint);
    EXPECT_EQ(reversedPrint->errorMessage(),
              QStringLiteral("Failed to print report: ") + rangeError);
    // No printer is selected in this fixture, yet the reversed range is reported, so the range is
    // checked before the printer.
    EXPECT_EQ(reversedPrint->errorKind(), FailureKind::general);

    // A valid range with no saved printer gives its own message and kind.
    const auto noPrinter = await(service().printSalesReport(start, start));
    ASSERT_TRUE(noPrinter);
    EXPECT_EQ(noPrinter->errorMessage(),
              QStringLiteral("No printer selected. Connect a printer in Printer Setup."));
    EXPECT_EQ(noPrinter->errorKind(), FailureKind::noPrinterSelected);

    // A documents "folder" that is a plain file cannot take the report.
    QFile blocker(files->documents);
    // A plain file at the documents path means the folder cannot be made there.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto unwritable = await(service().downloadSalesReport(start, start));
    ASSERT_TRUE(unwritable);
    EXPECT_TRUE(
        unwritable->errorMessage().startsWith(QStringLiteral("Failed to generate report: ")))
        << qPrintable(unwritable->errorMessage());
    // A message longer than the prefix shows that a cause follows it; the cause's wording is left
    // open.
    EXPECT_GT(unwritable->errorMessage().size(),
              QStringLiteral("Failed to generate report: ").size());

    // The table is dropped last, since every report call after this would fail too; the SQLite
    // error text reaches the message.
    registry.get<AppDatabase>()->database().exec("DROP TABLE daily_sales_summary");
    const auto summary = service().getSalesSummary(start);
    EXPECT_TRUE(
        summary.errorMessage().contains(QStringLiteral("no such table: daily_sales_summary")))
        << qPrintable(summary.errorMessage());
}
