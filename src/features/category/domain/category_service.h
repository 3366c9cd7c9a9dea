/*
 * Declares the repository implementation over a CategoryHelper shared with other owners of the
 * pointer; the constructor takes the helper and each repository call is overridden.
 */
#pragma once

#include "features/category/domain/category_repository.h"

#include <memory>

class CategoryHelper;

class CategoryService final : public CategoryRepository {
public:
    explicit CategoryService(std::shared_ptr<CategoryHelper> categories);

    ResponseResult<QList<CategoryPtr>> getCategories() override;
    ResponseResult<CategoryModel> addCategory(const QString& name) override;
    ResponseResult<CategoryModel> updateCategory(const CategoryModel& category) override;
    ResponseResult<bool> deleteCategory(const QString& id) override;

private:
    /* Shared with the constructor's caller; every repository call goes through it. */
    std::shared_ptr<CategoryHelper> _categories;
};
