/*
 * Exports the sales lines for a range of local dates to CSV and compares the written bytes. The
 * fixture pins a fake clock, runs in a UTC+14 zone, adds two products in their own categories, and
 * records sales of both through SalesHelper. The exported helper runs SalesExport into a temporary
 * file, checks the line count it returns and reads the file back. The tests cover the exact
 * layout, an order whose time falls outside the range despite its number, and failures that must
 * leave an existing file as it was.
 */
#include "data/helper/category_helper.h"
#include "data/helper/products_helper.h"
#include "data/helper/sales_helper.h"
#include "features/data_transfer/domain/sales_export.h"
#include "support/fake_clock.h"
#include "support/scoped_time_zone.h"
#include "support/temp_database.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono;

namespace {

class SalesExportTest : public ::testing::Test {
protected:
    SalesExportTest()
    {
        clock->set(sys_days{2025y / March / 7} + 10h);
        // The name holds a comma and quotes, so the export must quote the field and double the
        // inner quotes.
        milk = addProduct(QStringLiteral("Milk, \"full\" cream"), 30, QStringLiteral("Dairy"));
        bag = addProduct(QStringLiteral("Bag"), 2.5, QStringLiteral("Packing"));
    }

    ProductModel addProduct(const QString& name, double price, const QString& category)
    {
        clock->advance(microseconds(1));
        CategoryHelper(database.appDatabase(), clock).addCategory(category);
        clock->advance(microseconds(1));
        ProductModel product;
        product.name = name;
        product.price = price;
        product.category = category;
        return ProductsHelper(database.appDatabase(), clock).addProduct(product);
    }

    // Moves the clock by `later`, then records one order of qty milk at 30 and one bag at 2.5,
    // with tax on or off and 18 as the rate. The first test's 11.25 is 18% of 62.50.
    void sell(qint64 qty, bool tax, seconds later)
    {
        clock->advance(later);
        const Cart items{
            std::make_shared<const CartItemModel>(CartItemModel{milk.id, milk.name, 30, 0, qty}),
            std::make_shared<const CartItemModel>(CartItemModel{bag.id, bag.name, 2.5, 0, 1})};
        sales.recordSale(items, TaxCalculation::from(items, {tax, 18}),
                         cart::totalItems(items));
    }

    // Writes to the same path each time and returns the whole file, after checking the count of
    // sale lines the export reports.
    QByteArray exported(QDate from, QDate to, qint64 expectedLines)
    {
        const QString path = folder.filePath(QStringLiteral("sales.csv"));
        EXPECT_EQ(SalesExport(database.db()).run(path, from, to, {}), expectedLines);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Held for the fixture's lifetime, so every export converts times in this zone.
    ScopedTimeZone zone{"Pacific/Kiritimati"};
    QTemporaryDir folder;
    TempDatabase database;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    SalesHelper sales{database.appDatabase(), clock};
    ProductModel milk;
    ProductModel bag;
};

TEST_F(SalesExportTest, WritesEveryLineOfTheDaysWithItsOrdersFigures)
{
    // 10:00 UTC is midnight on the next day at UTC+14: the business date is the local one.
    sell(2, true, seconds(5));
    // Each further sale comes a day later: order 2 on March 9, and order 3 on March 10, which is
    // outside the first range.
    sell(1, false, hours(24));
    sell(3, false, hours(24));

    // Order 1 has a subtotal of 2 × 30 + 2.50 = 62.50, tax of 11.25 and a total of 73.75. Order 2
    // is untaxed at 32.50. Every line repeats its order's figures, rows end in CRLF, and the file
    // starts with a byte order mark.
    EXPECT_EQ(exported(QDate(2025, 3, 8), QDate(2025, 3, 9), 4),
              QByteArray("\xEF\xBB\xBF"
                         "order number,date,time,product,category,quantity,unit price,line total,"
                         "order subtotal,order tax,order total\r\n"
                         "1,2025-03-08,00:00:05,\"Milk, \"\"full\"\" cream\",Dairy,2,30.00,60.00,"
                         "62.50,11.25,73.75\r\n"
                         "1,2025-03-08,00:00:05,Bag,Packing,1,2.50,2.50,62.50,11.25,73.75\r\n"
                         "2,2025-03-09,00:00:05,\"Milk, \"\"full\"\" cream\",Dairy,1,30.00,30.00,"
                         "32.50,0.00,32.50\r\n"
                         "2,2025-03-09,00:00:05,Bag,Packing,1,2.50,2.50,32.50,0.00,32.50\r\n"));
    // A range with no sales still writes the header, whose line ending is the one CRLF counted.
    EXPECT_EQ(exported(QDate(2025, 3, 11), QDate(2025, 3, 31), 0).count("\r\n"), 1);
}

TEST_F(SalesExportTest, AnOrderNumberedAmongTheRangesButDatedOutsideItIsLeftOut)
{
    // The till's clock was set back a day between orders 2 and 3.
    sell(1, false, seconds(5));
    sell(1, false, hours(24));
    sell(1, false, -hours(48));
    sell(1, false, hours(72));

    QList<QByteArray> orderNumbers;
    const QList<QByteArray> lines = exported(QDate(2025, 3, 8), QDate(2025, 3, 10), 6).split('\n');
    for (const QByteArray& line : lines.mid(1, 6)) {
        // Keeps the order number plus the comma and ten-character date that follow it, for example
        // "1,2025-03-08".
        orderNumbers << line.left(line.indexOf(',')) + line.mid(line.indexOf(','), 11);
    }
    // Order 3 is numbered between 2 and 4 but dated March 7, so it is absent while order 4 is
    // present.
    EXPECT_EQ(orderNumbers, (QList<QByteArray>{"1,2025-03-08", "1,2025-03-08", "2,2025-03-09",
                                               "2,2025-03-09", "4,2025-03-10", "4,2025-03-10"}));
}

TEST_F(SalesExportTest, AFailedOrCancelledExportLeavesTheFileAsItWas)
{
    sell(1, false, seconds(1));
    const QString path = folder.filePath(QStringLiteral("sales.csv"));
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("earlier export");
    existing.close();

    // Stops at the first progress report.
    const auto stop = [](qint64, qint64) { return false; };
    EXPECT_THROW(SalesExport(database.db()).run(path, QDate(2025, 3, 1), QDate(2025, 3, 31), stop),
                 TransferCancelled);
    // The start date comes after the end date.
    EXPECT_THROW(SalesExport(database.db()).run(path, QDate(2025, 3, 9), QDate(2025, 3, 8), {}),
                 TransferError);
    // The target folder does not exist.
    EXPECT_THROW(SalesExport(database.db())
                     .run(folder.filePath(QStringLiteral("no/such/folder.csv")), QDate(2025, 3, 1),
                          QDate(2025, 3, 31), {}),
                 TransferError);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    // None of the three attempts touched the earlier file.
    EXPECT_EQ(existing.readAll(), QByteArray("earlier export"));
}

} // namespace
