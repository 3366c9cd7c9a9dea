/*
 * Tests CategoryBloc with a mocked repository. Every state change is recorded through listen, and
 * every one-off effect through an EffectLog. The load helper brings the bloc to a loaded state and
 * then clears both records, so each test sees only what its own events cause. The assertions run
 * right after add returns, so the events are handled before add comes back. The cases cover an
 * empty load, blank names refused before they reach the repository, an add that submits and then
 * reloads, failures that keep the list on show, and opening the form.
 */
#include "features/category/bloc/category_bloc.h"
#include "features/category/domain/category_repository.h"
#include "support/effect_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::_;
using ::testing::Return;

namespace {

class MockCategoryRepository : public CategoryRepository {
public:
    MOCK_METHOD(ResponseResult<QList<CategoryPtr>>, getCategories, (), (override));
    MOCK_METHOD(ResponseResult<CategoryModel>, addCategory, (const QString&), (override));
    MOCK_METHOD(ResponseResult<CategoryModel>, updateCategory, (const CategoryModel&), (override));
    MOCK_METHOD(ResponseResult<bool>, deleteCategory, (const QString&), (override));
};

using Categories = ResponseResult<QList<CategoryPtr>>;
using Told = QList<CategoryEffect::Any>;

// Fills both constructor fields with the same text, so a test can refer to a category by one
// string.
CategoryPtr makeCategory(const char* name)
{
    return std::make_shared<const CategoryModel>(CategoryModel{QString::fromUtf8(name), QString::fromUtf8(name)});
}

class CategoryBlocTest : public ::testing::Test {
protected:
    CategoryBlocTest()
    {
        // Keeps only the new state of each change and ignores the previous one.
        bloc.listen(&receiver, [this](const CategoryState&, const CategoryState& current) {
            states.push_back(current);
        });
    }

    // The mock answers exactly one getCategories. Clearing afterwards hides the loading and result
    // states and any effects of the setup.
    void load(const QList<CategoryPtr>& categories)
    {
        EXPECT_CALL(*repository, getCategories()).WillOnce(Return(Categories::success(categories)));
        bloc.add(CategoryEvent::LoadCategories{});
        states.clear();
        effects.take();
    }

    std::shared_ptr<MockCategoryRepository> repository = std::make_shared<MockCategoryRepository>();
    CategoryBloc bloc{repository};
    QObject receiver;
    std::vector<CategoryState> states;
    // Declared after the bloc so it is built once the bloc exists. It collects effects in told,
    // and take hands them over and empties it.
    EffectLog<CategoryEffect::Any> effects{bloc};
};

} // namespace

TEST_F(CategoryBlocTest, LoadingAnEmptyTableEndsEmpty)
{
    EXPECT_CALL(*repository, getCategories()).WillOnce(Return(Categories::success({})));
    bloc.add(CategoryEvent::LoadCategories{});

    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].status, ApiFetchStatus::loading);
    // An empty success becomes the empty status, not a success with an empty list.
    EXPECT_EQ(states[1], CategoryState{.status = ApiFetchStatus::empty});
}

TEST_F(CategoryBlocTest, BlankNameIsOnlyARefusal)
{
    load({});
    // Times(0) fails the test on any repository call, so the refusal must happen in the bloc.
    EXPECT_CALL(*repository, addCategory(_)).Times(0);
    EXPECT_CALL(*repository, updateCategory(_)).Times(0);

    bloc.add(CategoryEvent::AddCategory{QStringLiteral("   ")});
    // A single blank is refused just like three. Refusing leaves the state unchanged, so no state
    // is recorded.
    bloc.add(CategoryEvent::UpdateCategory{CategoryModel{"c1", " "}});

    EXPECT_TRUE(states.empty());
    const CategoryEffect::NameRefused refused{QStringLiteral("Category name is required")};
    EXPECT_EQ(effects.told, (Told{refused, refused}));
    EXPECT_EQ(bloc.state().status, ApiFetchStatus::empty);
}

TEST_F(CategoryBlocTest, SuccessfulAddSubmitsThenReloadsWithItsMessage)
{
    load({});
    const QList<CategoryPtr> reloaded{makeCategory("Snacks")};
    EXPECT_CALL(*repository, addCategory(QStringLiteral("Snacks")))
        .WillOnce(Return(ResponseResult<CategoryModel>::success(*reloaded[0])));
    EXPECT_CALL(*repository, getCategories()).WillOnce(Return(Categories::success(reloaded)));

    bloc.add(CategoryEvent::AddCategory{QStringLiteral("Snacks")});

    // Two states: one submitting with the loading status, then one with the reloaded list. The
    // message arrives as an effect, not as state.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].status, ApiFetchStatus::loading);
    EXPECT_TRUE(states[0].isSubmitting);
    EXPECT_EQ(states[1],
              (CategoryState{.status = ApiFetchStatus::success, .categories = reloaded}));
    EXPECT_EQ(effects.told, Told{Notice::success(QStringLiteral("Category added"))});
}

TEST_F(CategoryBlocTest, FailuresKeepTheListAndEndTheSubmission)
{
    const QList<CategoryPtr> list{makeCategory("Drinks")};
    load(list);
    // The bloc does not refuse "DRINKS" itself even though "Drinks" is listed. The call reaches
    // the repository, and the repository's failure text is what gets shown.
    EXPECT_CALL(*repository, addCategory(_))
        .WillOnce(Return(ResponseResult<CategoryModel>::failure("Category already exists")));
    EXPECT_CALL(*repository, deleteCategory(QStringLiteral("Drinks")))
        .WillOnce(Return(ResponseResult<bool>::failure("Category is used by products")));

    bloc.add(CategoryEvent::AddCategory{QStringLiteral("DRINKS")});
    // The expected state leaves every other field at its default, so the failure keeps the list
    // and ends the submission.
    EXPECT_EQ(bloc.state(), (CategoryState{.status = ApiFetchStatus::failure, .categories = list}));
    EXPECT_EQ(effects.take(), Told{Notice::error(QStringLiteral("Category already exists"))});

    bloc.add(CategoryEvent::DeleteCategory{QStringLiteral("Drinks")});
    EXPECT_EQ(effects.take(), Told{Notice::error(QStringLiteral("Category is used by products"))});
    EXPECT_EQ(bloc.state().categories, list);
}

TEST_F(CategoryBlocTest, FormOpenedStartsAFreshFormButKeepsTheStatus)
{
    load({});
    // An empty failure text is replaced by the bloc's own fallback message.
    EXPECT_CALL(*repository, deleteCategory(_)).WillOnce(Return(ResponseResult<bool>::failure("")));
    bloc.add(CategoryEvent::DeleteCategory{QStringLiteral("x")});
    EXPECT_EQ(effects.take(), Told{Notice::error(QStringLiteral("Failed to delete category"))});

    bloc.add(CategoryEvent::FormOpened{QStringLiteral("Snacks")});
    // The form name is set and the failure status stays. The list is empty only because load
    // supplied none.
    EXPECT_EQ(bloc.state(), (CategoryState{.status = ApiFetchStatus::failure, .formName = QStringLiteral("Snacks")}));

    bloc.add(CategoryEvent::FormNameChanged{QStringLiteral("Snacks & Sweets")});
    EXPECT_EQ(bloc.state().formName, QStringLiteral("Snacks & Sweets"));
    // The form starts without the failure told before it opened.
    EXPECT_TRUE(effects.told.isEmpty());
}
