#pragma once

#include "shared/models/category_model.h"
#include "shared/result/response_result.h"

#include <QList>

// The categories as the categories screen uses them. Never throws: every outcome is a result.
class CategoryRepository {
public:
    virtual ~CategoryRepository() = default;

    virtual ResponseResult<QList<CategoryPtr>> getCategories() = 0;
    virtual ResponseResult<CategoryModel> addCategory(const QString& name) = 0;
    virtual ResponseResult<CategoryModel> updateCategory(const CategoryModel& category) = 0;
    virtual ResponseResult<bool> deleteCategory(const QString& id) = 0;
};
