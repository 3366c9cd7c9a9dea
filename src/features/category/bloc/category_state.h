#pragma once

#include "shared/models/category_model.h"
#include "shared/result/api_fetch_status.h"

#include <QList>
#include <QString>

#include <optional>

// The categories and the working state of the category form dialog.
struct CategoryState {
    ApiFetchStatus status = ApiFetchStatus::idle;
    QList<CategoryPtr> categories;
    QString formName;
    bool isSubmitting = false;

    bool operator==(const CategoryState&) const = default;
};
