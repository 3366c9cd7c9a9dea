/*
 * Tests PdfReportGenerator: its static text formatters, and generateAndSave. generateAndSave
 * writes the monthly sales report as a PDF into the documents folder of a FakeReportFilePlatform,
 * then asks for the print dialog, then opens the file, and shares it when opening fails. The
 * fixture fixes the zone to Asia/Kolkata and the clock to 12:07 AM on 5 March 2026 local time, so
 * the file name, dates and times in the report are known. Each platform call is recorded as a
 * string in the fake's calls. The PDF is read back as text and metadata through pdftools, or as
 * rendered pages.
 */
#include "reporting/pdf_report_generator.h"

#include "pdf_tools.h"
#include "printing/printing_test_support.h"
#include "reporting/paged_document.h"
#include "reporting/report_file_platform.h"
#include "support/fake_clock.h"
#include "support/fake_report_file_platform.h"
#include "support/scoped_time_zone.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace std::chrono_literals;
using printingtest::await;

namespace {

// A daily row of March 2026, with no orders and no revenue unless given.
DailySalesReportModel day(int dayOfMarch, qint64 orders = 0, double revenue = 0)
{
    return {.date = QDate(2026, 3, dayOfMarch), .orderCount = orders, .totalRevenue = revenue};
}

// Three days with sales on the middle one.
const MonthlySalesReportModel threeDays{
    .totalOrders = 3,
    .totalRevenue = 1262.5,
    .totalSubtotal = 1250,
    .totalTax = 12.5,
    .totalProducts = 7,
    .averagePerDay = 1262.5 / 3,
    .dailySales = {day(5), day(4, 3, 1262.5), day(3)},
    .productSales = {{"Masala Chai", 5, 1250}, {"Samosa", 2, 12.5}},
};

// 365 daily rows going back one day at a time from 5 March 2026, each with one order of 100. Then
// 300 products, "Product 001" to "Product 300". Quantities go from 399 down to 100, and totals are
// 10.5 times the index, so Product 300 ends as 100 sold for 3150. Only the order and revenue
// totals are set.
MonthlySalesReportModel aYearOfSales()
{
    MonthlySalesReportModel report{.totalOrders = 365, .totalRevenue = 36500};
    for (int index = 0; index < 365; ++index) {
        report.dailySales.append(
            {.date = QDate(2026, 3, 5).addDays(-index), .orderCount = 1, .totalRevenue = 100});
    }
    for (int index = 1; index <= 300; ++index) {
        report.productSales.append(
            {QStringLiteral("Product %1").arg(index, 3, 10, QLatin1Char('0')), 400 - index,
             10.5 * index});
    }
    return report;
}

class PdfReportGeneratorTest : public ::testing::Test {
protected:
    // Local midnight in India is 18:30 UTC the day before: a date taken in UTC shows at once.
    static Instant indiaTime(int dayOfMarch, std::chrono::minutes sinceMidnight)
    {
        // sys_days gives UTC midnight of the day; minus 5:30 makes it Indian midnight. For
        // example, indiaTime(5, 7min) is 18:37 UTC on 4 March, which is 12:07 AM on 5 March in
        // India.
        return Instant(std::chrono::sys_days(std::chrono::year(2026) / 3 / dayOfMarch) - 5h -
                       30min + sinceMidnight);
    }

    // Returns an empty path when the task did not deliver one, after recording a failure.
    QString generate(const MonthlySalesReportModel& report)
    {
        const std::optional<QString> path = await(generator.generateAndSave(report));
        EXPECT_TRUE(path.has_value()) << "the report did not finish";
        return path.value_or(QString());
    }

    QString documentsPath(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // Declared first, so the zone is in effect while the other members are built, and it lasts the
    // whole test.
    ScopedTimeZone zone{"Asia/Kolkata"};
    QTemporaryDir folder;
    // The Documents folder is not created here; the generator makes it when writing.
    std::shared_ptr<FakeReportFilePlatform> platform =
        std::make_shared<FakeReportFilePlatform>(documentsPath(QStringLiteral("Documents")));
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(indiaTime(5, 7min));
    // The address printed at the foot of each report and made a link.
    PdfReportGenerator generator{platform, clock,
                                 QUrl(QStringLiteral("https://corner-shop.example/pos"))};
    // The name _buildFileName gives for 5 March 2026, inside the fake's documents folder.
    const QString reportPath =
        documentsPath(QStringLiteral("Documents/TavrinPos_saleReport_5_3_2026.pdf"));
};

TEST(PdfReportTextForms, AmountsTimesDatesAndFileNames)
{
    // No trailing zeros, and -0 prints as "0". 1262.5 / 3 keeps 16 significant digits.
    const QList<std::pair<double, QString>> amounts{
        {1250.0, "1250"}, {1250.5, "1250.5"}, {0.0, "0"},  {12.5, "12.5"},
        {99.99, "99.99"}, {0.1, "0.1"},       {-0.0, "0"}, {1262.5 / 3, "420.8333333333333"}};
    for (const auto& [amount, text] : amounts) {
        EXPECT_EQ(PdfReportGenerator::_formatCurrency(amount), text) << amount;
    }

    // Twelve-hour times with no leading zero on the hour: midnight is 12 AM and noon is 12 PM.
    const QList<std::pair<QTime, QString>> times{
        {QTime(0, 7), "12:07 AM"},  {QTime(9, 5), "9:05 AM"},    {QTime(11, 59), "11:59 AM"},
        {QTime(12, 0), "12:00 PM"}, {QTime(12, 30), "12:30 PM"}, {QTime(23, 0), "11:00 PM"}};
    for (const auto& [time, text] : times) {
        EXPECT_EQ(PdfReportGenerator::_formatTime(time), text) << qPrintable(time.toString());
    }

    // The file name has no leading zeros in day or month. The displayed date below pads both to
    // two digits.
    EXPECT_EQ(PdfReportGenerator::_buildFileName(QDate(2026, 3, 5)),
              "TavrinPos_saleReport_5_3_2026.pdf");
    EXPECT_EQ(PdfReportGenerator::_buildFileName(QDate(2025, 12, 31)),
              "TavrinPos_saleReport_31_12_2025.pdf");
    EXPECT_EQ(PdfReportGenerator::_formatDate(QDate(2026, 3, 5)), "05/03/2026");
    EXPECT_EQ(PdfReportGenerator::_formatDate(QDate(2025, 12, 31)), "31/12/2025");
}

TEST_F(PdfReportGeneratorTest, WritesTheReportThenShowsThePrintDialogThenOpensTheFile)
{
    // An older, longer report of the same day is replaced, not partly overwritten.
    ASSERT_TRUE(QDir().mkpath(documentsPath("Documents")));
    QFile older(reportPath);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    // 1 MiB, far larger than the new report. Overwriting it in place would leave old bytes after
    // the PDF's end, and the %%EOF check would catch them.
    older.write(QByteArray(1 << 20, 'x'));
    older.close();

    EXPECT_EQ(generate(threeDays), reportPath);

    // The print dialog comes first and the opening of the file second; nothing else is asked of
    // the platform.
    EXPECT_EQ(platform->calls,
              (QStringList{"print dialog TavrinPos_saleReport_5_3_2026.pdf, 1 page(s), A4 1",
                           "open " + reportPath}));
    QFile stored(reportPath);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray bytes = stored.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    // The address at the foot is a link, not only blue text.
    EXPECT_TRUE(bytes.contains("/URI (https://corner-shop.example/pos)"));

    EXPECT_EQ(pdftools::info(reportPath, "Pages"), "1");
    EXPECT_TRUE(pdftools::info(reportPath, "Page size").endsWith("(A4)"))
        << qPrintable(pdftools::info(reportPath, "Page size"));
    EXPECT_EQ(pdftools::info(reportPath, "Title"), "Tavrin POS Sales Report");

    // The text lines of the first page; an empty list if there is none.
    const QStringList lines = pdftools::pageLines(reportPath).value(0);
    // Rows keep the model's order: the daily rows stay newest first, as given, and are not sorted
    // again.
    const QStringList expected{"Tavrin POS Sales Report",
                               "Generated Date:",
                               "05/03/2026",
                               "Sales Summary",
                               "Total Orders : 3",
                               "Subtotal : 1250",
                               "Tax Collected : 12.5",
                               "Total Revenue : 1262.5",
                               "Products Sold : 7",
                               "Average Daily Sales : 420.8333333333333",
                               "Daily Sales Report",
                               "Date Orders Sales Amount",
                               "05/03/2026 0 0",
                               "04/03/2026 3 1262.5",
                               "03/03/2026 0 0",
                               "Top Product Sales",
                               "Product Name Qty Sold Total",
                               "Masala Chai 5 1250",
                               "Samosa 2 12.5",
                               "Generated by Tavrin POS",
                               "Generated at:",
                               "12:07 AM",
                               "https://corner-shop.example/pos"};
    EXPECT_EQ(lines, expected);
}

TEST_F(PdfReportGeneratorTest, TheFileIsStoredBeforeTheDialogAndOpenedOnlyAfterItCloses)
{
    // The fake keeps the print dialog open until its dialogCloses timer fires.
    platform->holdsDialog = true;
    // Noon, so the generated time must read 12:00 PM.
    clock->set(indiaTime(5, 12h));

    QCoro::Task<QString> running = generator.generateAndSave(threeDays);

    // By the time the call returns, the file is already written and only the dialog has been asked
    // for.
    EXPECT_EQ(platform->calls.size(), 1);
    EXPECT_TRUE(QFile::exists(reportPath));
    // Events run for 50 ms, and the file is still not opened while the dialog stays open.
    QTest::qWait(50);
    EXPECT_EQ(platform->calls.size(), 1) << "opened while the print dialog was still open";

    platform->dialogCloses.start(0);
    // Once the dialog closes, the task finishes and the file is opened.
    EXPECT_EQ(await(std::move(running)), reportPath);
    EXPECT_EQ(platform->calls.value(1), "open " + reportPath);
    EXPECT_TRUE(pdftools::pageLines(reportPath).value(0).contains("12:00 PM"));
}

TEST_F(PdfReportGeneratorTest, AFileThatCannotBeOpenedIsSharedAndIsDoneOnceStoredEvenIfNeitherWorks)
{
    // A till often has neither a PDF viewer nor a file manager.
    platform->opens = false;
    // Whether sharing works or not, the task still returns the stored path.
    for (const bool shares : {true, false}) {
        SCOPED_TRACE(shares);
        platform->calls.clear();
        platform->shares = shares;

        EXPECT_EQ(generate(threeDays), reportPath);

        // Skips the dialog entry: opening is tried first, then sharing.
        EXPECT_EQ(platform->calls.mid(1),
                  (QStringList{"open " + reportPath, "share " + reportPath}));
        EXPECT_TRUE(pdftools::pageLines(reportPath).value(0).contains("Total Orders : 3"));
    }
}

TEST_F(PdfReportGeneratorTest, CreatesAMissingDocumentsFolder)
{
    // Several folders down, none of which exist yet.
    platform->documents = documentsPath("home/user/Documents");

    EXPECT_EQ(generate(threeDays),
              documentsPath("home/user/Documents/TavrinPos_saleReport_5_3_2026.pdf"));
    // Only the dialog and the opening: creating the folder asks nothing of the platform.
    EXPECT_EQ(platform->calls.size(), 2);
}

TEST_F(PdfReportGeneratorTest, ADocumentsFolderThatCannotBeWrittenFailsWithTheReasonAndShowsNothing)
{
    // A plain file standing where a folder would have to be made, so creating a folder under it
    // fails.
    QFile aFile(documentsPath("a-file"));
    ASSERT_TRUE(aFile.open(QIODevice::WriteOnly));
    aFile.close();
    // A folder at the report's own path, so the file itself cannot be written.
    ASSERT_TRUE(QDir().mkpath(documentsPath("Taken/TavrinPos_saleReport_5_3_2026.pdf")));

    struct Case {
        QString folder;
        QString reason;
    };
    // Messages are compared by their start, with native separators. The third one goes on after ":
    // " with the system's reason.
    const QList<Case> cases{
        {"", "The documents folder could not be found"},
        {documentsPath("a-file/Documents"),
         "The documents folder " + QDir::toNativeSeparators(documentsPath("a-file/Documents")) +
             " could not be created"},
        // The report's name is taken by a folder.
        {documentsPath("Taken"),
         "The report could not be written to " +
             QDir::toNativeSeparators(documentsPath("Taken/TavrinPos_saleReport_5_3_2026.pdf")) +
             ": "},
    };
    // The fake's calls are never cleared in this loop, so the final check covers every case before
    // it too.
    for (const Case& unwritable : cases) {
        SCOPED_TRACE(qPrintable(unwritable.folder));
        platform->documents = unwritable.folder;
        QString failure;
        try {
            // The failure comes out of await as a std::runtime_error.
            await(generator.generateAndSave(threeDays));
        } catch (const std::runtime_error& error) {
            failure = QString::fromUtf8(error.what());
        }
        EXPECT_TRUE(failure.startsWith(unwritable.reason)) << qPrintable(failure);
        // A failed write shows neither the dialog nor the file.
        EXPECT_TRUE(platform->calls.isEmpty());
    }
}

// Also leaves the file and its first two pages (pdf_report-*.png) beside the screen renders, for
// people to look at.
TEST_F(PdfReportGeneratorTest, AReportOfAYearRunsOverPagesWithTheTableHeaderOnEachOfThem)
{
    const MonthlySalesReportModel report = aYearOfSales();
    const QString path = generate(report);

    const QList<QStringList> pages = pdftools::pageLines(path);
    // Well over ten pages, and the page count in the metadata matches the pages read.
    ASSERT_GT(pages.size(), 10);
    EXPECT_EQ(pdftools::info(path, "Pages").toInt(), pages.size());
    // Anchored, so a daily row and a product row are each recognised as a whole line.
    const QRegularExpression dayRow(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} 1 100$"));
    const QRegularExpression productRow(QStringLiteral("^Product \\d{3} \\d+ [\\d.]+$"));
    qsizetype days = 0;
    qsizetype products = 0;
    for (int page = 0; page < pages.size(); ++page) {
        const QStringList& lines = pages[page];
        const qsizetype firstDay = lines.indexOf(dayRow);
        const qsizetype firstProduct = lines.indexOf(productRow);
        // Every page that holds a daily row repeats that table's header above its first row; the
        // same holds for products below.
        if (firstDay >= 0) {
            const qsizetype header = lines.indexOf("Date Orders Sales Amount");
            EXPECT_TRUE(header >= 0 && header < firstDay) << "page " << page + 1;
        }
        if (firstProduct >= 0) {
            const qsizetype header = lines.indexOf("Product Name Qty Sold Total");
            EXPECT_TRUE(header >= 0 && header < firstProduct) << "page " << page + 1;
        }
        // The counts across all pages match the model, so no row is lost or repeated at a page
        // break.
        days += lines.filter(dayRow).size();
        products += lines.filter(productRow).size();
    }
    EXPECT_EQ(days, 365);
    EXPECT_EQ(products, 300);
    // The newest day opens the first page; the last product and the foot address close the last
    // one.
    EXPECT_TRUE(pages.first().contains("05/03/2026 1 100"));
    EXPECT_TRUE(pages.last().contains("Product 300 100 3150"));
    EXPECT_EQ(pages.last().last(), "https://corner-shop.example/pos");

    // TILLORA_SCREENS_DIR, or a screens folder beside the test's build folder.
    const QString renders =
        qEnvironmentVariable("TILLORA_SCREENS_DIR", QCoreApplication::applicationDirPath() +
                                                        QStringLiteral("/../screens"));
    ASSERT_TRUE(QDir().mkpath(renders));
    const QString copy = QDir(renders).filePath("pdf_report.pdf");
    // Removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(path, copy));
    // pdftoppm renders pages 1 and 2 at 60 dpi as pdf_report-*.png in the same folder.
    pdftools::run(QStringLiteral("pdftoppm"), {"-png", "-r", "60", "-f", "1", "-l", "2", path,
                                               QDir(renders).filePath("pdf_report")});
}

TEST_F(PdfReportGeneratorTest, ATableBrokenAcrossPagesIsClosedUnderItsLastRowOnThePage)
{
    const QString path = generate(aYearOfSales());
    // At 72 dpi a pixel is a point: the table's left edge is at the 32-point margin.
    const QString image = QDir(folder.path()).filePath(QStringLiteral("first-page"));
    // One page at 72 dpi, written as first-page.png because of -singlefile.
    pdftools::run(QStringLiteral("pdftoppm"),
                  {"-png", "-r", "72", "-f", "1", "-l", "1", "-singlefile", path, image});
    const QImage page(image + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // A pixel counts as dark when its gray value is below half.
    const auto dark = [&page](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    const int edge = 32;
    int lowest = -1;
    // Scans upwards at the margin and one pixel to its right, for the lowest dark pixel: the
    // bottom end of the table's left line.
    for (int y = page.height() - 1; y >= 0 && lowest < 0; --y) {
        if (dark(edge, y) || dark(edge + 1, y)) {
            lowest = y;
        }
    }
    // The table must reach the lower half of the page, or the page is not a full one.
    ASSERT_GT(lowest, page.height() / 2);
    // The left line ends where a line runs under the whole last row, not somewhere below it.
    int darkAcross = 0;
    // Counts columns between the margins where the bottom row, or the row just above it, is dark.
    for (int x = edge + 2; x < page.width() - edge - 2; ++x) {
        darkAcross += dark(x, lowest) || dark(x, lowest - 1) ? 1 : 0;
    }
    // More than 90% of the width between the margins must be dark, so a line really closes the
    // table there.
    EXPECT_GT(darkAcross, (page.width() - 2 * edge) * 9 / 10) << "at y = " << lowest;
}

} // namespace

TEST_F(PdfReportGeneratorTest, RecordedPaymentsAreBrokenDownAfterTheSummary)
{
    MonthlySalesReportModel report = threeDays;
    // Cash 1000, card 62.5 and 200 with no method recorded, which the report shows as "Not
    // recorded".
    report.paymentTotals = {{PaymentMethod::cash, 1000}, {PaymentMethod::card, 62.5},
                            {std::nullopt, 200}};
    const QStringList lines = pdftools::pageLines(generate(report)).value(0);
    const qsizetype heading = lines.indexOf("Payments");
    ASSERT_GT(heading, 0) << qPrintable(lines.join('\n'));
    // The payments section follows the average line directly and comes before the daily table.
    EXPECT_EQ(lines.at(heading - 1), "Average Daily Sales : 420.8333333333333");
    EXPECT_EQ(lines.mid(heading + 1, 5),
              (QStringList{"Method Amount", "Cash 1000", "Card 62.5", "Not recorded 200",
                           "Daily Sales Report"}));

    // Sales none of which were asked for their payment give no breakdown.
    report.paymentTotals = {{std::nullopt, 1262.5}};
    // The only total has no recorded method, so the Payments heading is left out altogether.
    EXPECT_FALSE(pdftools::pageLines(generate(report)).value(0).contains("Payments"));
}
