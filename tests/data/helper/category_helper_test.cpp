/*
 * Checks the category helper against the fixture's catalogue. It covers the name list with "All"
 * in front, uniqueness of names regardless of case on add and rename, and refusal to delete a
 * category that any product row still points at. The refusal holds even when that product has been
 * deleted.
 */
#include "catalogue_fixture.h"

class CategoryHelperTest : public CatalogueFixture {};

TEST_F(CategoryHelperTest, ListsByNameIgnoringCaseAfterAll)
{
    // An empty catalogue still lists "All". The added names come back trimmed, so "  Drinks " is
    // listed as "Drinks".
    EXPECT_EQ(categories.getCategoryNamesWithAll(), QStringList{QStringLiteral("All")});
    category(QStringLiteral("snacks"));
    category(QStringLiteral("  Drinks "));
    category(QStringLiteral("Bakery"));

    EXPECT_EQ(categories.getCategoryNamesWithAll(),
              (QStringList{"All", "Bakery", "Drinks", "snacks"}));
}

TEST_F(CategoryHelperTest, NamesAreUniqueWithoutRegardToCase)
{
    const CategoryModel snacks = category(QStringLiteral("Snacks"));
    const CategoryModel drinks = category(QStringLiteral("Drinks"));

    EXPECT_EQ(ruleMessage([&] { category(QStringLiteral("SNACKS")); }),
              QStringLiteral("Category already exists"));
    EXPECT_EQ(ruleMessage([&] { categories.updateCategory({drinks.id, QStringLiteral("snacks")}); }),
              QStringLiteral("Category already exists"));

    // Its own name in another case is allowed.
    const auto renamed = categories.updateCategory({snacks.id, QStringLiteral(" SNACKS ")});
    // The rename is accepted and stored trimmed. An unknown id gives an empty result rather than
    // an error.
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->name, QStringLiteral("SNACKS"));
    EXPECT_FALSE(categories.updateCategory({QStringLiteral("missing"), QStringLiteral("Other")}));
}

TEST_F(CategoryHelperTest, CategoryWithAnyProductRowCannotBeDeleted)
{
    const CategoryModel dairy = category(QStringLiteral("Dairy"));
    const CategoryModel empty = category(QStringLiteral("Empty"));
    const ProductModel milk = product(QStringLiteral("Milk"), QStringLiteral("Dairy"));
    ASSERT_TRUE(products.deleteProduct(milk.id));

    // Milk was only soft-deleted, so its row still refers to Dairy and the delete is refused.
    EXPECT_EQ(ruleMessage([&] { categories.deleteCategory(dairy.id); }),
              QStringLiteral("Category is used by products"));
    EXPECT_TRUE(categories.deleteCategory(empty.id));
    // A second delete of the same id finds nothing and returns false.
    EXPECT_FALSE(categories.deleteCategory(empty.id));
    EXPECT_EQ(categories.getCategoryNamesWithAll(), (QStringList{"All", "Dairy"}));
}
