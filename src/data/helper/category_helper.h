#pragma once

#include "shared/models/category_model.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class AppDatabase;
class Clock;

// Reads and writes the catalogue's categories. Names are unique without regard to letter case.
// Failures throw (BusinessRuleError for a broken catalogue rule, SQLite::Exception otherwise).
class CategoryHelper {
public:
    CategoryHelper(std::shared_ptr<AppDatabase> database, std::shared_ptr<const Clock> clock);

    // Every category, by name ignoring case.
    QList<CategoryPtr> getCategories();
    // "All", then every category name in getCategories() order.
    QStringList getCategoryNamesWithAll();
    bool isCategoryNameTaken(const QString& name, const std::optional<QString>& excludeId = std::nullopt);

    CategoryModel addCategory(const QString& name);
    // Nothing when no category has the id.
    std::optional<CategoryModel> updateCategory(const CategoryModel& category);
    // Refused while any product row, active or not, refers to the category.
    bool deleteCategory(const QString& id);

private:
    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<const Clock> _clock;
};
