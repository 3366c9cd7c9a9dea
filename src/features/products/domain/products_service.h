/*
 * Declares the repository that works through a products helper and a category helper. Both helpers
 * are only forward-declared, so this header depends on nothing but the interface. The constructor
 * takes shared ownership of both, and each override hands its work to one of them.
 */
#pragma once

#include "features/products/domain/products_repository.h"

#include <memory>

class CategoryHelper;
class ProductsHelper;

class ProductsService final : public ProductsRepository {
public:
    ProductsService(std::shared_ptr<ProductsHelper> products, std::shared_ptr<CategoryHelper> categories);

    ResponseResult<QList<ProductPtr>> getProducts() override;
    ResponseResult<QList<ProductPtr>> searchProducts(const QString& query) override;
    ResponseResult<QList<ProductPtr>> findByBarcode(const QString& barcode) override;
    ResponseResult<ProductModel> addProduct(const ProductModel& product) override;
    ResponseResult<ProductModel> updateProduct(const ProductModel& product) override;
    ResponseResult<bool> deleteProduct(const QString& id) override;
    ResponseResult<QList<CategoryPtr>> getCategories() override;

private:
    std::shared_ptr<ProductsHelper> _products;
    std::shared_ptr<CategoryHelper> _categories;
};
