/*
 * Implements the category repository over a CategoryHelper. Add and update trim the name and
 * refuse a blank one before calling the helper; every helper call runs inside guardedCall, which
 * yields the result. An update or delete the helper reports as not done becomes a "Category not
 * found" failure.
 */
#include "features/category/domain/category_service.h"

#include "data/helper/category_helper.h"
#include "shared/result/guarded_call.h"

namespace {

const QString nameRequired = QStringLiteral("Category name is required");
const QString categoryNotFound = QStringLiteral("Category not found");

} // namespace

CategoryService::CategoryService(std::shared_ptr<CategoryHelper> categories)
    : _categories(std::move(categories))
{
}

ResponseResult<QList<CategoryPtr>> CategoryService::getCategories()
{
    return guardedCall<QList<CategoryPtr>>([this] { return _categories->getCategories(); });
}

ResponseResult<CategoryModel> CategoryService::addCategory(const QString& name)
{
    // "  Snacks " is saved as "Snacks"; "   " fails without reaching the helper.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        return ResponseResult<CategoryModel>::failure(nameRequired);
    }
    return guardedCall<CategoryModel>([this, &trimmed] { return _categories->addCategory(trimmed); });
}

ResponseResult<CategoryModel> CategoryService::updateCategory(const CategoryModel& category)
{
    const QString trimmed = category.name.trimmed();
    if (trimmed.isEmpty()) {
        return ResponseResult<CategoryModel>::failure(nameRequired);
    }
    return guardedCall<CategoryModel>([this, &category, &trimmed] {
        // Only the trimmed name is stored, with the incoming id.
        const auto updated = _categories->updateCategory(CategoryModel{category.id, trimmed});
        return updated ? ResponseResult<CategoryModel>::success(*updated)
                       : ResponseResult<CategoryModel>::failure(categoryNotFound);
    });
}

ResponseResult<bool> CategoryService::deleteCategory(const QString& id)
{
    return guardedCall<bool>([this, &id] {
        // A false from the helper is reported as not found.
        return _categories->deleteCategory(id) ? ResponseResult<bool>::success(true)
                                               : ResponseResult<bool>::failure(categoryNotFound);
    });
}
