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
struct MessagesCleared {};

using Any = std::variant<Started, SearchChanged, AddProduct, UpdateProduct, DeleteProduct,
                         CategoriesRefreshed, MessagesCleared>;

} // namespace ProductsEvent

// "ProductsEvent.searchChanged(query: milk)" and so on.
QString toString(const ProductsEvent::Any& event);
QString toString(const ProductModel& product);
