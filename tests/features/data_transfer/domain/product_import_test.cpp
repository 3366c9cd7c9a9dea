/*
 * Runs the product CSV import against a temporary database and checks both the report it returns
 * and the catalogue it leaves behind. The fixture writes numbered CSV files into a temporary
 * folder and adds categories and products through the app's helpers, moving a fake clock before
 * each write. It reads active products back as text rows ordered by name and barcode. The tests
 * cover a 1000-product export-and-import round trip, per-row rejections with line numbers,
 * matching by barcode and then by name, separator and header variations, dry runs, cancelling
 * through the progress callback, and files refused outright.
 */
#include "data/helper/category_helper.h"
#include "data/helper/products_helper.h"
#include "features/data_transfer/domain/product_export.h"
#include "features/data_transfer/domain/product_import.h"
#include "support/fake_clock.h"
#include "support/temp_database.h"

#include <QFile>
#include <QTemporaryDir>

#include <SQLiteCpp/Transaction.h>

#include <gtest/gtest.h>

using namespace std::chrono;

namespace {

// Joins each active product to its category name and shows a missing barcode as empty text, so
// rows compare as in the expected lists, such as "Milk|10.0|Dairy|5|555". Ordering by barcode
// after name keeps products that share a name in a fixed order.
const char* const catalogueQuery =
    "SELECT p.name, p.price, c.name, p.stock, IFNULL(p.barcode, '') FROM products p "
    "INNER JOIN categories c ON c.id = p.category_id WHERE p.is_active = 1 "
    "ORDER BY p.name, p.barcode";

class ProductImportTest : public ::testing::Test {
protected:
    // Pins the fake clock to a fixed instant so every test starts from the same time.
    ProductImportTest() { clock->set(sys_days{2025y / March / 7} + 10h); }

    void addCategory(TempDatabase& target, const QString& name)
    {
        // Moves the clock on before each write, so no two writes read the same time.
        clock->advance(microseconds(1));
        CategoryHelper(target.appDatabase(), clock).addCategory(name);
    }

    ProductModel addProduct(TempDatabase& target, const QString& name, const QString& category,
                    const QString& barcode = {}, double price = 10, qint64 stock = 5)
    {
        clock->advance(microseconds(1));
        ProductModel product;
        product.name = name;
        product.price = price;
        product.category = category;
        product.barcode = barcode;
        product.stock = stock;
        return ProductsHelper(target.appDatabase(), clock).addProduct(product);
    }

    QString file(const QByteArray& content)
    {
        // The counter gives each call its own file (file1.csv, file2.csv and so on), so a loop
        // over cases never reuses one.
        const QString path = folder.filePath(QStringLiteral("file%1.csv").arg(++files));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return path;
    }

    // Imports into the fixture's database unless another target is given, with an empty progress
    // callback.
    ImportReport import(const QString& path, bool dryRun = false, TempDatabase* target = nullptr)
    {
        return ProductImport((target ? *target : database).db(), *clock).run(path, dryRun, {});
    }

    std::vector<std::string> catalogue(TempDatabase& target)
    {
        return rowsAsText(target.db(), catalogueQuery);
    }

    std::vector<std::string> wholeTables()
    {
        // Takes every column of both tables in id order, so a dry run that changed any stored
        // value or added a row would show up.
        auto rows = rowsAsText(database.db(), "SELECT * FROM products ORDER BY id");
        for (auto& row : rowsAsText(database.db(), "SELECT * FROM categories ORDER BY id")) {
            rows.push_back(row);
        }
        return rows;
    }

    QTemporaryDir folder;
    int files = 0;
    TempDatabase database;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

TEST_F(ProductImportTest, ExportThenImportGivesTheSameCatalogue)
{
    // Names carry commas, quotes, line breaks, CRLF, semicolons, a leading apostrophe and
    // Devanagari text, all of which the export must quote and the import must read back unchanged.
    const QStringList categories{QStringLiteral("Snacks, salty"), QStringLiteral("\"Best\" sellers"),
                                 QStringLiteral("दूध और दही"), QStringLiteral("Plain")};
    const QStringList names{QStringLiteral("Tea \"Masala\" %1"), QStringLiteral("Rice, Basmati %1"),
                            QStringLiteral("Two\nlines %1"), QStringLiteral("Crlf\r\nname %1"),
                            QStringLiteral("चाय मसाला %1"), QStringLiteral("semi;colon %1"),
                            QStringLiteral("'apostrophe %1")};
    {
        // One transaction wraps all 1004 inserts.
        SQLite::Transaction transaction(database.db());
        for (const QString& category : categories) {
            addCategory(database, category);
        }
        // For index 15 this gives barcode 00000015, the name "Rice, Basmati 15", category Plain
        // (15 % 4 is 3), price 0.01 + 15 × 0.37 = 5.56 and stock 2 (15 % 13). Index 14 gets no
        // barcode, since 14 % 7 is 0.
        for (int index = 0; index < 1000; ++index) {
            // Barcodes with leading zeros, and every seventh product without one.
            const QString barcode =
                index % 7 == 0 ? QString() : QStringLiteral("%1").arg(index, 8, 10, QLatin1Char('0'));
            addProduct(database, names.at(index % names.size()).arg(index),
                       categories.at(index % categories.size()), barcode, 0.01 + index * 0.37,
                       index % 13);
        }
        transaction.commit();
    }
    const QString path = folder.filePath(QStringLiteral("products.csv"));
    // The export returns the number of products it wrote.
    ASSERT_EQ(ProductExport(database.db()).run(path, {}), 1000);

    TempDatabase fresh;
    const ImportReport report = import(path, false, &fresh);
    // All four categories are new to the fresh database, and every product is added rather than
    // matched.
    EXPECT_EQ(report, (ImportReport{.added = 1000, .categoriesAdded = 4}));
    const auto expected = catalogue(database);
    ASSERT_EQ(expected.size(), 1000u);
    EXPECT_EQ(catalogue(fresh), expected);
}

TEST_F(ProductImportTest, EachBadRowIsSkippedWithItsLineAndReason)
{
    addCategory(database, QStringLiteral("Dairy"));
    // Milk and MILK share barcode 555, so a row with that barcode matches two products and is
    // skipped. The row named "milk" matches both names regardless of case and is skipped too.
    addProduct(database, QStringLiteral("Milk"), QStringLiteral("Dairy"), QStringLiteral("555"));
    addProduct(database, QStringLiteral("MILK"), QStringLiteral("Dairy"), QStringLiteral("555"));
    const std::vector<std::pair<QByteArray, QString>> rows{
        {"Tea,12,Drinks,3,111,extra", "6 fields where the header has 5"},
        {"Tea,12,Drinks", "3 fields where the header has 5"},
        {"  ,12,Drinks,3,", "name is empty"},
        {"Tea,,Drinks,3,", "price \"\" is not a number"},
        {"Tea,12 rupees,Drinks,3,", "price \"12 rupees\" is not a number"},
        {"Tea,nan,Drinks,3,", "price \"nan\" is not a number"},
        {"Tea,inf,Drinks,3,", "price \"inf\" is not a number"},
        {"Tea,0,Drinks,3,", "price must be above 0"},
        {"Tea,-5,Drinks,3,", "price must be above 0"},
        {"Tea,1000000000.5,Drinks,3,", "price must be at most 1000000000"},
        {"Tea,12,,3,", "category is empty"},
        {"Tea,12,Drinks,2.5,", "stock \"2.5\" is not a whole number of 0 or more"},
        {"Tea,12,Drinks,-1,", "stock \"-1\" is not a whole number of 0 or more"},
        {"Tea,12,Drinks,many,", "stock \"many\" is not a whole number of 0 or more"},
        {"Tea,12,Drinks,3,555", "2 products have this barcode"},
        {"milk,12,Drinks,3,", "2 products have this name"},
    };
    QByteArray content = "name,price,category,stock,barcode\n";
    QList<SkippedRow> expected;
    for (const auto& [row, reason] : rows) {
        content += row + "\n";
        expected.append({static_cast<int>(expected.size()) + 2, reason});
    }
    content += "Good tea,12,Drinks,3,\n";

    const ImportReport report = import(file(content));
    EXPECT_EQ(report.skipped, expected);
    EXPECT_EQ(report.added, 1);
    EXPECT_EQ(report.updated, 0);
    // Only the good row was written, and the two existing products are unchanged. Uppercase sorts
    // before lowercase, so MILK comes before Milk.
    EXPECT_EQ(catalogue(database),
              (std::vector<std::string>{"Good tea|12.0|Drinks|3|", "MILK|10.0|Dairy|5|555",
                                        "Milk|10.0|Dairy|5|555"}));
}

TEST_F(ProductImportTest, RowsMatchByBarcodeElseByNameAndLaterRowsSeeEarlierOnes)
{
    addCategory(database, QStringLiteral("Dairy"));
    addProduct(database, QStringLiteral("Milk"), QStringLiteral("Dairy"), QStringLiteral("890"));
    addProduct(database, QStringLiteral("Bread"), QStringLiteral("Dairy"));
    const ProductModel oldCheese = addProduct(database, QStringLiteral("Old cheese"),
                                              QStringLiteral("Dairy"), QStringLiteral("77"));
    // The deleted product keeps barcode 77, but the import must not match it.
    ProductsHelper(database.appDatabase(), clock).deleteProduct(oldCheese.id);

    const ImportReport report = import(file("name,price,category,stock,barcode\n"
                                            "Whole milk,60,Dairy,,890\n"    // by barcode; keeps stock
                                            "BREAD,45,Bakery,7,\n"          // by name; new category
                                            "Butter,250,dairy,2,0012\n"     // new, existing category
                                            "Butter salted,255,Dairy,,0012\n" // the row just added
                                            "Old cheese,20,Dairy,1,77\n")); // deleted: a new one
    // Added: Butter and the new Old cheese. Updated: Whole milk, BREAD, and Butter salted, which
    // matches by barcode 0012 the product added two rows earlier. Only Bakery is a new category,
    // since "dairy" matched Dairy.
    EXPECT_EQ(report, (ImportReport{.added = 2, .updated = 3, .categoriesAdded = 1}));
    // An empty stock keeps the stored one, so Whole milk keeps 5 and Butter salted keeps the 2
    // from the row before. Only one Old cheese appears: the new one, priced at 20.
    EXPECT_EQ(catalogue(database),
              (std::vector<std::string>{"BREAD|45.0|Bakery|7|", "Butter salted|255.0|Dairy|2|0012",
                                        "Old cheese|20.0|Dairy|1|77", "Whole milk|60.0|Dairy|5|890"}));
}

TEST_F(ProductImportTest, ReadsSemicolonFilesWithAByteOrderMarkAndColumnsInAnyOrder)
{
    // The file has a byte order mark, semicolons, CRLF endings, header names in another case and
    // order, and an unknown Note column that must be ignored.
    const ImportReport report = import(file("\xEF\xBB\xBF" "Barcode;NAME;Stock;Price;Category;Note\r\n"
                                            "0042;\"Chai; strong\";3;12,50;Drinks;ignored\r\n"));
    EXPECT_EQ(report, (ImportReport{.added = 1, .categoriesAdded = 1}));
    // The quoted field keeps its semicolon, the decimal comma in 12,50 reads as 12.5, and the
    // barcode keeps its leading zeros.
    EXPECT_EQ(catalogue(database), (std::vector<std::string>{"Chai; strong|12.5|Drinks|3|0042"}));
}

TEST_F(ProductImportTest, DryRunReportsTheSameAndWritesNothing)
{
    addCategory(database, QStringLiteral("Dairy"));
    addProduct(database, QStringLiteral("Milk"), QStringLiteral("Dairy"), QStringLiteral("890"));
    const QString path = file("name,price,category,stock,barcode\n"
                              "Whole milk,60,Dairy,,890\n"
                              "Tea,12,Drinks,3,\n"
                              "Bad,0,Drinks,3,\n");
    const auto before = wholeTables();

    // The tables must be unchanged after the dry run, before the real import writes the same
    // changes.
    const ImportReport dryRun = import(path, true);
    EXPECT_EQ(wholeTables(), before);
    const ImportReport real = import(path);

    EXPECT_TRUE(dryRun.dryRun);
    EXPECT_EQ(dryRun, (ImportReport{.added = 1,
                                    .updated = 1,
                                    .categoriesAdded = 1,
                                    .skipped = {{4, QStringLiteral("price must be above 0")}},
                                    .dryRun = true}));
    // Setting the flag on a copy of the real report shows that the two reports differ in nothing
    // else.
    ImportReport written = real;
    written.dryRun = true;
    EXPECT_EQ(written, dryRun);
    EXPECT_NE(wholeTables(), before);
}

TEST_F(ProductImportTest, CancelledImportWritesNothing)
{
    // The header has no stock or barcode column, which the import accepts.
    const QString path = file("name,price,category\nTea,12,Drinks\nCoffee,15,Drinks\n");
    const auto before = wholeTables();
    qint64 lastReport = -1;
    // Returning false asks the import to stop. Here it keeps going at 0 rows done and stops when
    // the report says 1 of 2.
    const auto stopAtSecondRow = [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, 2);
        lastReport = done;
        return done < 1;
    };
    // Cancelling throws TransferCancelled instead of returning a report.
    EXPECT_THROW(ProductImport(database.db(), *clock).run(path, false, stopAtSecondRow),
                 TransferCancelled);
    EXPECT_EQ(lastReport, 1);
    // The row handled before the stop was not kept either.
    EXPECT_EQ(wholeTables(), before);
}

TEST_F(ProductImportTest, FilesThatCannotBeUsedAreRefusedWhole)
{
    // Each case pairs file content with text the error message must contain: a missing required
    // column, a column named twice ignoring case, an unclosed quote reported with its line, and an
    // empty file.
    const std::vector<std::pair<QByteArray, QString>> cases{
        {"name,category\nTea,Drinks\n", "The header has no \"price\" column"},
        {"name,price,category,Price\nTea,1,Drinks,2\n", "The header names the column \"price\" twice"},
        {"name,price,category\n\"Tea,1,Drinks\n", "is not a valid CSV file: line 2:"},
        {"", "is empty"},
    };
    for (const auto& [content, message] : cases) {
        SCOPED_TRACE(content.toStdString());
        // A normal return counts as a failure, since each file must be refused with a
        // TransferError.
        try {
            import(file(content));
            ADD_FAILURE() << "imported";
        } catch (const TransferError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(message)) << error.what();
        }
    }
    // A path with no file behind it is refused the same way.
    EXPECT_THROW(import(folder.filePath(QStringLiteral("missing.csv"))), TransferError);
}

} // namespace
