#pragma once

#include "shared/models/category_model.h"
#include "shared/models/product_model.h"
#include "shared/result/response_result.h"

#include <QList>

// The catalogue as the products screen uses it. Never throws: every outcome is a result.
class ProductsRepository {
public:
    virtual ~ProductsRepository() = default;

    virtual ResponseResult<QList<ProductPtr>> getProducts() = 0;
    virtual ResponseResult<QList<ProductPtr>> searchProducts(const QString& query) = 0;
    // Active products whose barcode is exactly `barcode`.
    virtual ResponseResult<QList<ProductPtr>> findByBarcode(const QString& barcode) = 0;
    virtual ResponseResult<ProductModel> addProduct(const ProductModel& product) = 0;
    virtual ResponseResult<ProductModel> updateProduct(const ProductModel& product) = 0;
    virtual ResponseResult<bool> deleteProduct(const QString& id) = 0;
    virtual ResponseResult<QList<CategoryPtr>> getCategories() = 0;
};
