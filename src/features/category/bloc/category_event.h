#pragma once

#include "shared/models/category_model.h"

#include <QString>

#include <variant>

namespace CategoryEvent {

struct LoadCategories {};
struct AddCategory {
    QString name;
};
// The category's id with its new name.
struct UpdateCategory {
    CategoryModel category;
};
struct DeleteCategory {
    QString id;
};
struct FormOpened {
    QString initialName;
};
struct FormNameChanged {
    QString name;
};

using Any = std::variant<LoadCategories, AddCategory, UpdateCategory, DeleteCategory, FormOpened,
                         FormNameChanged>;

// "CategoryEvent.addCategory(name: Snacks)" and so on.
// Declared here so that argument-dependent lookup finds it for the event variant.
QString toString(const Any& event);

} // namespace CategoryEvent

