#pragma once

#include "shared/models/product_model.h"

#include <QString>

#include <variant>

namespace ProductsEvent {

struct Started {};
struct SearchChanged {
    QString query;
};
struct AddProduct {
    ProductModel product;
};
struct UpdateProduct {
    ProductModel product;
};
struct DeleteProduct {
    QString id;
};
struct CategoriesRefreshed {};

using Any = std::variant<Started, SearchChanged, AddProduct, UpdateProduct, DeleteProduct,
                         CategoriesRefreshed>;

// "ProductsEvent.searchChanged(query: milk)" and so on.
// Declared here so that argument-dependent lookup finds it for the event variant.
QString toString(const Any& event);

} // namespace ProductsEvent

QString toString(const ProductModel& product);
