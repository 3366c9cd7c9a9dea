/*
 * Exercises the product helper's search, listing, adding, updating, soft deletion and barcode
 * look-up, and the row mapper, on the fixture's SQLite catalogue. Some tests write rows straight
 * into the products table, and some read rows back as text with rowsAsText, to see exactly what is
 * stored. The barcode test also traces the SQL the look-up runs and asks SQLite for its query
 * plan.
 */
#include "catalogue_fixture.h"

#include "data/database/product_mapper.h"
#include "shared/result/business_rule_error.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

class ProductsHelperTest : public CatalogueFixture {};

TEST_F(ProductsHelperTest, SearchMatchesNameCategoryAndBarcodeOfActiveProductsOnly)
{
    category(QStringLiteral("Tea & Snacks"));
    category(QStringLiteral("Dairy"));
    product(QStringLiteral("Green Tea"), QStringLiteral("Dairy"));
    product(QStringLiteral("Biscuits"), QStringLiteral("Tea & Snacks"));
    product(QStringLiteral("Milk"), QStringLiteral("Dairy"), QStringLiteral("890TEA1"));
    product(QStringLiteral("Cheese"), QStringLiteral("Dairy"), QStringLiteral("12_4"));
    const ProductModel gone = product(QStringLiteral("Old Tea"), QStringLiteral("Dairy"));
    ASSERT_TRUE(products.deleteProduct(gone.id));

    // Each match comes from a different column of the trimmed query, ignoring case: Green Tea by
    // name, Biscuits by its category "Tea & Snacks", and Milk by its barcode "890TEA1". Old Tea is
    // left out because it was deleted.
    EXPECT_EQ(names(products.searchProducts(QStringLiteral(" tea "))),
              (QStringList{"Biscuits", "Green Tea", "Milk"}));
    // The query is a LIKE pattern as typed.
    EXPECT_EQ(names(products.searchProducts(QStringLiteral("%"))).size(), 4);
    EXPECT_EQ(names(products.searchProducts(QStringLiteral("12_4"))), (QStringList{"Cheese"}));
    // The underscore matches any one character, so "M_lk" finds Milk, and "12_4" finds Cheese the
    // same way.
    EXPECT_EQ(names(products.searchProducts(QStringLiteral("M_lk"))), (QStringList{"Milk"}));
    EXPECT_EQ(names(products.searchProducts(QStringLiteral("   "))), names(products.getProducts()));
    EXPECT_TRUE(products.searchProducts(QStringLiteral("zzz")).isEmpty());
}

TEST_F(ProductsHelperTest, ListIsCappedAt500ByNameIgnoringCaseButSearchIsNot)
{
    category(QStringLiteral("Bulk"));
    // The SELECT over categories yields one row per category. With only Bulk present, each run
    // inserts exactly one product, whose id is "p" followed by the counter.
    SQLite::Statement insert(database.db(),
                             "INSERT INTO products (id, name, category_id, created_at, updated_at) "
                             "SELECT 'p' || ?, ?, id, 'now', 'now' FROM categories");
    for (int i = 0; i < 501; ++i) {
        insert.bind(1, i);
        // Alternate the case so a case-sensitive order would differ.
        insert.bind(2, (i % 2 ? QStringLiteral("item %1") : QStringLiteral("ITEM %1"))
                           .arg(i, 3, 10, QLatin1Char('0'))
                           .toStdString());
        insert.exec();
        insert.reset();
    }

    const QList<ProductPtr> listed = products.getProducts();
    ASSERT_EQ(listed.size(), 500);
    // Sorted ignoring case, the names run ITEM 000, item 001 and so on up to item 499 at index
    // 499. 499 is odd, so that name is lower case. ITEM 500 is the one left out by the cap of 500.
    EXPECT_EQ(listed.first()->name, QStringLiteral("ITEM 000"));
    EXPECT_EQ(listed.last()->name, QStringLiteral("item 499"));
    EXPECT_EQ(products.searchProducts(QStringLiteral("item")).size(), 501);
}

TEST_F(ProductsHelperTest, AddStoresTheCleanedRecordUnderTheCategoryFoundByName)
{
    const CategoryModel drinks = category(QStringLiteral("Drinks"));
    ProductModel input;
    input.name = QStringLiteral("  Mango Lassi 🥭 مانجو  ");
    input.price = 45.5;
    input.category = QStringLiteral(" drinks ");
    input.barcode = QStringLiteral("   ");
    input.stock = -3;
    input.qty = 0;

    const ProductModel stored = products.addProduct(input);

    EXPECT_FALSE(stored.id.isEmpty());
    // The new id is made of digits only, and the stored name is the trimmed input with its
    // non-Latin characters kept.
    EXPECT_TRUE(std::all_of(stored.id.begin(), stored.id.end(), [](QChar c) { return c.isDigit(); }));
    EXPECT_EQ(stored.name, QStringLiteral("Mango Lassi 🥭 مانجو"));
    // The returned model keeps the category text as given. The row stores the id of the category
    // matched by trimmed name, ignoring case.
    EXPECT_EQ(stored.category, QStringLiteral(" drinks "));
    // The blank barcode is stored as NULL, stock -3 as 0 and qty 0 as 1. The icon code point takes
    // its default, and the row starts active with sync_version 0.
    EXPECT_EQ(rowsAsText(database.db(), "SELECT category_id, barcode, stock, qty, icon_code_point, "
                                        "is_active, sync_version FROM products"),
              (std::vector<std::string>{drinks.id.toStdString() + "|NULL|0|1|57779|1|0"}));

    const ProductPtr read = products.getProducts().first();
    EXPECT_EQ(read->name, stored.name);
    EXPECT_EQ(read->category, QStringLiteral("Drinks"));
    EXPECT_EQ(read->barcode, QString());
    EXPECT_EQ(read->price, 45.5);
}

TEST_F(ProductsHelperTest, UnknownCategoryIsRefusedAndNothingIsWritten)
{
    category(QStringLiteral("Drinks"));
    ProductModel input;
    input.name = QStringLiteral("Soap");
    input.category = QStringLiteral("Household");
    try {
        products.addProduct(input);
        FAIL() << "expected a business-rule error";
    } catch (const BusinessRuleError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Selected category does not exist"));
    }
    input.id = QStringLiteral("1");
    EXPECT_THROW(products.updateProduct(input), BusinessRuleError);
    EXPECT_TRUE(rowsAsText(database.db(), "SELECT id FROM products").empty());
}

TEST_F(ProductsHelperTest, SoftDeletedProductsCanNeitherBeUpdatedNorDeletedAgain)
{
    category(QStringLiteral("Dairy"));
    ProductModel milk = product(QStringLiteral("Milk"), QStringLiteral("Dairy"));

    milk.name = QStringLiteral(" Full Milk ");
    milk.price = 30;
    const std::optional<ProductModel> updated = products.updateProduct(milk);
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->name, QStringLiteral("Full Milk"));

    EXPECT_TRUE(products.deleteProduct(milk.id));
    EXPECT_FALSE(products.deleteProduct(milk.id));
    EXPECT_FALSE(products.updateProduct(milk));
    // Once inactive, the product is found neither by a second delete nor by an update. Its row
    // stays with is_active 0, the updated name and price, and sync_version 1.
    EXPECT_EQ(rowsAsText(database.db(), "SELECT name, price, is_active, sync_version FROM products"),
              (std::vector<std::string>{"Full Milk|30.0|0|1"}));
    EXPECT_TRUE(products.getProducts().isEmpty());
}

TEST_F(ProductsHelperTest, MapperFillsGapsInRows)
{
    // A hand-built row with the columns the mapper reads. A NULL category becomes "Uncategorized",
    // a NULL barcode an empty string and a NULL stock 0. A qty of 0 becomes 1, and a NULL icon
    // becomes the default code point.
    SQLite::Statement row(database.db(),
                          "SELECT 'x' AS id, 'Tea' AS name, 2 AS price, NULL AS category, "
                          "NULL AS barcode, NULL AS stock, 0 AS qty, NULL AS icon_code_point");
    ASSERT_TRUE(row.executeStep());
    const ProductModel product = ProductMapper::fromMap(row);
    EXPECT_EQ(product.category, QStringLiteral("Uncategorized"));
    EXPECT_EQ(product.barcode, QString());
    EXPECT_EQ(product.stock, 0);
    EXPECT_EQ(product.qty, 1);
    EXPECT_EQ(product.iconCodePoint, 57779);
}

TEST_F(ProductsHelperTest, BarcodeLookUpFindsExactCodesOfActiveProductsThroughTheIndex)
{
    category(QStringLiteral("Dairy"));
    product(QStringLiteral("Paneer"), QStringLiteral("Dairy"), QStringLiteral("ABC-1"));
    product(QStringLiteral("butter"), QStringLiteral("Dairy"), QStringLiteral("ABC-1"));
    product(QStringLiteral("Curd"), QStringLiteral("Dairy"), QStringLiteral("abc-1"));
    product(QStringLiteral("Milk"), QStringLiteral("Dairy"), QStringLiteral("ABC-12"));
    const ProductModel gone = product(QStringLiteral("Ghee"), QStringLiteral("Dairy"),
                                      QStringLiteral("ABC-1"));
    ASSERT_TRUE(products.deleteProduct(gone.id));

    // Every statement the look-up runs, with its values.
    QStringList statements;
    // The callback gets each statement as it starts, expands its bound values into the SQL text
    // with sqlite3_expanded_sql, and frees that text with sqlite3_free. Tracing is switched off
    // right after the one look-up.
    sqlite3_trace_v2(
        database.db().getHandle(), SQLITE_TRACE_STMT,
        [](unsigned, void* context, void* statement, void*) {
            char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
            static_cast<QStringList*>(context)->append(QString::fromUtf8(sql));
            sqlite3_free(sql);
            return 0;
        },
        &statements);
    const QList<ProductPtr> found = products.findByBarcode(QStringLiteral("ABC-1"));
    sqlite3_trace_v2(database.db().getHandle(), 0, nullptr, nullptr);

    // Matching is exact and case-sensitive, so "abc-1", "ABC-12" and the deleted Ghee are
    // excluded. butter comes before Paneer, so names are ordered ignoring case.
    EXPECT_EQ(names(found), (QStringList{"butter", "Paneer"}));
    EXPECT_EQ(names(products.findByBarcode(QStringLiteral("abc-1"))), QStringList{"Curd"});
    EXPECT_TRUE(products.findByBarcode(QStringLiteral("ABC")).isEmpty());
    EXPECT_TRUE(products.findByBarcode(QString()).isEmpty());

    ASSERT_EQ(statements.size(), 1);
    // The traced SQL has its values inlined, so it can be prefixed with EXPLAIN QUERY PLAN and run
    // as is. Each row's detail column describes one step of the plan.
    SQLite::Statement plan(database.db(), "EXPLAIN QUERY PLAN " + statements.first().toStdString());
    QStringList steps;
    while (plan.executeStep()) {
        steps << QString::fromStdString(plan.getColumn("detail").getString());
    }
    // Exactly one step must use idx_products_barcode, and no step may scan a table without the
    // index.
    EXPECT_TRUE(steps.filter(QStringLiteral("USING INDEX idx_products_barcode")).size() == 1)
        << steps.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(steps.filter(QStringLiteral("SCAN")).isEmpty())
        << steps.join(QStringLiteral("; ")).toStdString();
}
