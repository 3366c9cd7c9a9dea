/*
 * Unit tests for ProductsBloc against a gmock repository. A listener keeps every state the bloc
 * emits, and an EffectLog keeps the notices it raises. Tests read state right after add(), so each
 * event's handling has finished by the time add() returns. loadCatalogue() brings the bloc to a
 * loaded catalogue and forgets what that load produced, so later checks see only what the event
 * under test caused. Each expectation is set once per call, so an extra repository call, such as a
 * search for an empty query, fails the test.
 */
#include "features/products/bloc/products_bloc.h"
#include "features/products/domain/products_repository.h"
#include "support/effect_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::_;
using ::testing::Return;

namespace {

// Each repository method is mocked with the same signature, so tests can script results call by
// call.
class MockProductsRepository : public ProductsRepository {
public:
    MOCK_METHOD(ResponseResult<QList<ProductPtr>>, getProducts, (), (override));
    MOCK_METHOD(ResponseResult<QList<ProductPtr>>, searchProducts, (const QString&), (override));
    MOCK_METHOD(ResponseResult<QList<ProductPtr>>, findByBarcode, (const QString&), (override));
    MOCK_METHOD(ResponseResult<ProductModel>, addProduct, (const ProductModel&), (override));
    MOCK_METHOD(ResponseResult<ProductModel>, updateProduct, (const ProductModel&), (override));
    MOCK_METHOD(ResponseResult<bool>, deleteProduct, (const QString&), (override));
    MOCK_METHOD(ResponseResult<QList<CategoryPtr>>, getCategories, (), (override));
};

using Products = ResponseResult<QList<ProductPtr>>;
using Categories = ResponseResult<QList<CategoryPtr>>;

// The id is set to the name, so products with different names count as different products.
ProductPtr makeProduct(const QString& name, const QString& category = QStringLiteral("Dairy"),
                       const QString& barcode = {})
{
    ProductModel product;
    product.id = name;
    product.name = name;
    product.category = category;
    product.barcode = barcode;
    return std::make_shared<const ProductModel>(product);
}

class ProductsBlocTest : public ::testing::Test {
protected:
    ProductsBlocTest()
    {
        // Only the new state of each change is kept; the previous one is ignored.
        bloc.listen(&receiver, [this](const ProductsState&, const ProductsState& current) {
            states.push_back(current);
        });
    }

    // Loads `products` with one category, and forgets the states of the load.
    void loadCatalogue(const QList<ProductPtr>& products)
    {
        EXPECT_CALL(*repository, getProducts()).WillOnce(Return(Products::success(products)));
        EXPECT_CALL(*repository, getCategories()).WillOnce(Return(Categories::success({dairy})));
        bloc.add(ProductsEvent::Started{});
        // Both the load's states and its notices are thrown away, so the checks that follow count
        // from zero.
        states.clear();
        notices.take();
    }

    // Declared before the bloc, which takes this pointer when it is built; the notice log comes
    // after the bloc it listens to.
    std::shared_ptr<MockProductsRepository> repository = std::make_shared<MockProductsRepository>();
    ProductsBloc bloc{repository};
    QObject receiver;
    std::vector<ProductsState> states;
    EffectLog<Notice> notices{bloc};
    CategoryPtr dairy = std::make_shared<const CategoryModel>(CategoryModel{"c1", "Dairy"});
};

} // namespace

TEST_F(ProductsBlocTest, StartOnAnEmptyCatalogueEndsEmpty)
{
    EXPECT_CALL(*repository, getProducts()).WillOnce(Return(Products::success({})));
    EXPECT_CALL(*repository, getCategories()).WillOnce(Return(Categories::success({})));

    bloc.add(ProductsEvent::Started{});

    // A start emits exactly two states: loading first, then an empty state with every other field
    // at its default.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].status, ApiFetchStatus::loading);
    EXPECT_EQ(states[1], ProductsState{.status = ApiFetchStatus::empty});
}

TEST_F(ProductsBlocTest, FailedCategoriesStillShowTheProducts)
{
    const QList<ProductPtr> list{makeProduct("Milk")};
    EXPECT_CALL(*repository, getProducts()).WillOnce(Return(Products::success(list)));
    // A failed category read does not fail the load: the products are shown and the categories
    // stay empty.
    EXPECT_CALL(*repository, getCategories()).WillOnce(Return(Categories::failure("no such table")));

    bloc.add(ProductsEvent::Started{});

    EXPECT_EQ(bloc.state(), (ProductsState{.status = ApiFetchStatus::success,
                                           .products = list,
                                           .filteredProducts = list}));
}

TEST_F(ProductsBlocTest, FailedLoadShowsTheReason)
{
    EXPECT_CALL(*repository, getProducts()).WillOnce(Return(Products::failure("disk I/O error")));
    // When the products cannot be read, the bloc does not ask for categories.
    EXPECT_CALL(*repository, getCategories()).Times(0);

    bloc.add(ProductsEvent::Started{});

    EXPECT_EQ(bloc.state().status, ApiFetchStatus::failure);
    EXPECT_EQ(bloc.state().errorMessage, QStringLiteral("disk I/O error"));
    EXPECT_EQ(notices.told, QList{Notice::error(QStringLiteral("disk I/O error"))});
}

TEST_F(ProductsBlocTest, SearchShowsTheQueryFirstThenTheMatches)
{
    const QList<ProductPtr> all{makeProduct("Bread"), makeProduct("Milk"), makeProduct("Soy Milk")};
    loadCatalogue(all);
    const QList<ProductPtr> matches{all[1], all[2]};
    EXPECT_CALL(*repository, searchProducts(QStringLiteral("milk"))).WillOnce(Return(Products::success(matches)));
    EXPECT_CALL(*repository, searchProducts(QStringLiteral("tea"))).WillOnce(Return(Products::success({})));
    // A search for tea finds nothing, and a search for x fails.
    EXPECT_CALL(*repository, searchProducts(QStringLiteral("x"))).WillOnce(Return(Products::failure("boom")));

    bloc.add(ProductsEvent::SearchChanged{QStringLiteral("milk")});
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].searchQuery, QStringLiteral("milk"));
    // The first state carries the new query but still shows the old full list; the second shows
    // the matches.
    EXPECT_EQ(states[0].filteredProducts, all);
    EXPECT_EQ(states[1].filteredProducts, matches);
    EXPECT_EQ(states[1].status, ApiFetchStatus::success);

    bloc.add(ProductsEvent::SearchChanged{QStringLiteral("tea")});
    // An empty search result sets the status to empty but keeps the full product list.
    EXPECT_EQ(bloc.state().status, ApiFetchStatus::empty);
    EXPECT_EQ(bloc.state().products, all);

    // A failed search changes nothing but the query.
    bloc.add(ProductsEvent::SearchChanged{QStringLiteral("x")});
    EXPECT_EQ(bloc.state().searchQuery, QStringLiteral("x"));
    // The list was already empty after the tea search, and the failure leaves it that way.
    EXPECT_TRUE(bloc.state().filteredProducts.isEmpty());

    // Clearing the search reads no storage.
    bloc.add(ProductsEvent::SearchChanged{QString()});
    EXPECT_EQ(bloc.state().filteredProducts, all);
    // An empty query shows the whole list again and sets the status back to success.
    EXPECT_EQ(bloc.state().status, ApiFetchStatus::success);
}

TEST_F(ProductsBlocTest, ReloadAfterAChangeAppliesTheSearchLocally)
{
    loadCatalogue({makeProduct("Bread")});
    // Only one search is expected, so a search during the reload below would fail the test.
    EXPECT_CALL(*repository, searchProducts(_)).WillOnce(Return(Products::success({})));
    bloc.add(ProductsEvent::SearchChanged{QStringLiteral("Milk")});

    const ProductPtr freshMilk = makeProduct("Fresh milk");
    const ProductPtr byBarcode = makeProduct("Butter", "Dairy", "MilkCode");
    const ProductPtr byCategoryOnly = makeProduct("Cheese", "Milk products");
    const QList<ProductPtr> reloaded{byBarcode, byCategoryOnly, freshMilk};
    EXPECT_CALL(*repository, addProduct(_)).WillOnce(Return(ResponseResult<ProductModel>::success(*freshMilk)));
    EXPECT_CALL(*repository, getProducts()).WillOnce(Return(Products::success(reloaded)));
    EXPECT_CALL(*repository, getCategories()).WillOnce(Return(Categories::success({dairy})));
    states.clear();

    bloc.add(ProductsEvent::AddProduct{*freshMilk});

    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].status, ApiFetchStatus::loading);
    EXPECT_EQ(states[1].products, reloaded);
    // The query Milk is applied to the reloaded list without regard to case. The name Fresh milk
    // and the barcode MilkCode match, while Cheese matches only by its category and is left out;
    // the reloaded order is kept.
    EXPECT_EQ(states[1].filteredProducts, (QList<ProductPtr>{byBarcode, freshMilk}));
    EXPECT_EQ(states[1].errorMessage, std::nullopt);
    EXPECT_EQ(notices.told, QList{Notice::success(QStringLiteral("Product added"))});
}

TEST_F(ProductsBlocTest, FailedChangesKeepTheListsAndCarryTheirMessage)
{
    const QList<ProductPtr> all{makeProduct("Milk")};
    loadCatalogue(all);
    EXPECT_CALL(*repository, addProduct(_))
        .WillOnce(Return(ResponseResult<ProductModel>::failure("Selected category does not exist")));
    // The update fails with an empty message, so the bloc's own text, Failed to update product, is
    // expected instead.
    EXPECT_CALL(*repository, updateProduct(_)).WillOnce(Return(ResponseResult<ProductModel>::failure("")));
    EXPECT_CALL(*repository, deleteProduct(QStringLiteral("gone")))
        .WillOnce(Return(ResponseResult<bool>::failure("Product not found")));

    struct Case {
        ProductsEvent::Any event;
        const char* message;
    };
    for (const Case& c : {Case{ProductsEvent::AddProduct{*all[0]}, "Selected category does not exist"},
                          Case{ProductsEvent::UpdateProduct{*all[0]}, "Failed to update product"},
                          Case{ProductsEvent::DeleteProduct{QStringLiteral("gone")}, "Product not found"}}) {
        bloc.add(c.event);
        EXPECT_EQ(bloc.state().status, ApiFetchStatus::failure) << c.message;
        EXPECT_EQ(bloc.state().errorMessage, QString::fromUtf8(c.message));
        // take() returns the notices and empties the log, so every case sees exactly its own
        // notice.
        EXPECT_EQ(notices.take(), QList{Notice::error(QString::fromUtf8(c.message))});
        EXPECT_EQ(bloc.state().products, all);
    }
    // The failure stays for the screen's body, but it is told only once.
    EXPECT_CALL(*repository, searchProducts(_)).WillOnce(Return(Products::success(all)));
    bloc.add(ProductsEvent::SearchChanged{QStringLiteral("Mi")});
    // A later search keeps the last failure message and raises no new notice.
    EXPECT_EQ(bloc.state().errorMessage, QStringLiteral("Product not found"));
    EXPECT_TRUE(notices.told.isEmpty());
}

TEST_F(ProductsBlocTest, CategoriesRefreshReplacesOnlyTheCategories)
{
    const QList<ProductPtr> all{makeProduct("Milk")};
    loadCatalogue(all);
    const CategoryPtr bakery = std::make_shared<const CategoryModel>(CategoryModel{"c2", "Bakery"});
    EXPECT_CALL(*repository, getCategories())
        .WillOnce(Return(Categories::success({bakery, dairy})))
        .WillOnce(Return(Categories::failure("boom")));

    bloc.add(ProductsEvent::CategoriesRefreshed{});
    EXPECT_EQ(bloc.state().categories, (QList<CategoryPtr>{bakery, dairy}));
    EXPECT_EQ(bloc.state().products, all);

    bloc.add(ProductsEvent::CategoriesRefreshed{});
    // Only the first refresh emitted a state; the failed one emitted none.
    EXPECT_EQ(states.size(), 1u);
}

TEST_F(ProductsBlocTest, BarcodeIsTakenOnlyByAnotherProductAndAFailedLookUpSaysNo)
{
    const ProductPtr milk = makeProduct("Milk", "Dairy", "8901");
    const ProductPtr curd = makeProduct("Curd", "Dairy", "8901");
    struct Case {
        const char* what;
        ProductModel product;
        Products found;
        bool taken;
    };
    // The lookup is by barcode 8901. A product is taken only when another id has that code, and a
    // failed lookup counts as not taken.
    const Case cases[] = {
        {"its own barcode", *milk, Products::success({milk}), false},
        {"shared with another", *milk, Products::success({milk, curd}), true},
        {"a new product's code in use", makeProduct("Paneer", "Dairy", "8901")->withId("new"),
         Products::success({milk}), true},
        {"a failed look-up", *curd, Products::failure("database is locked"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_CALL(*repository, findByBarcode(QStringLiteral("8901"))).WillOnce(Return(c.found));
        EXPECT_EQ(bloc.isBarcodeTakenByAnother(c.product), c.taken);
    }
    // Butter has no barcode, so no lookup runs; any call here would exceed the expectations set
    // above.
    EXPECT_FALSE(bloc.isBarcodeTakenByAnother(*makeProduct("Butter")));
    // Checking a barcode never changes the bloc's state.
    EXPECT_TRUE(states.empty());
}

TEST(ProductsEventTest, TextForms)
{
    // Each event prints as ProductsEvent.name(...) with its fields; Started has none.
    EXPECT_EQ(toString(ProductsEvent::Any{ProductsEvent::Started{}}), QStringLiteral("ProductsEvent.started()"));
    EXPECT_EQ(toString(ProductsEvent::Any{ProductsEvent::SearchChanged{"milk"}}),
              QStringLiteral("ProductsEvent.searchChanged(query: milk)"));
    EXPECT_EQ(toString(ProductsEvent::Any{ProductsEvent::DeleteProduct{"42"}}),
              QStringLiteral("ProductsEvent.deleteProduct(id: 42)"));
}
