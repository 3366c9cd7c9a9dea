#pragma once

#include "shared/models/category_model.h"
#include "shared/models/product_model.h"
#include "shared/result/api_fetch_status.h"

#include <QList>
#include <QString>

#include <optional>

struct ProductsState {
    ApiFetchStatus status = ApiFetchStatus::idle;
    QList<ProductPtr> products;
    // What the screen lists: the search result, or all products without a search.
    QList<ProductPtr> filteredProducts;
    QList<CategoryPtr> categories;
    QString searchQuery;
    // Why the last load or change failed, until the next one starts: shown in place of an
    // empty table.
    std::optional<QString> errorMessage;

    // Lists compare element by element, records by identity.
    bool operator==(const ProductsState&) const = default;
};
