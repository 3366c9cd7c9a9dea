/*
 * Implements the products repository by handing each call to one of two shared helpers inside
 * guardedCall: product operations go to the products helper and categories to the category helper.
 * Reads, searches, barcode lookups and adds pass the helper's answer on as it comes. Update and
 * delete turn a helper's empty or false answer into a failure carrying the "Product not found"
 * message. The service keeps no state besides the two helpers.
 */
#include "features/products/domain/products_service.h"

#include "data/helper/category_helper.h"
#include "data/helper/products_helper.h"
#include "shared/result/guarded_call.h"

namespace {

// The one failure message for both update and delete when the helper reports no matching product.
const QString productNotFound = QStringLiteral("Product not found");

} // namespace

ProductsService::ProductsService(std::shared_ptr<ProductsHelper> products,
                                 std::shared_ptr<CategoryHelper> categories)
    : _products(std::move(products))
    , _categories(std::move(categories))
{
}

ResponseResult<QList<ProductPtr>> ProductsService::getProducts()
{
    return guardedCall<QList<ProductPtr>>([this] { return _products->getProducts(); });
}

ResponseResult<QList<ProductPtr>> ProductsService::searchProducts(const QString& query)
{
    return guardedCall<QList<ProductPtr>>([this, &query] { return _products->searchProducts(query); });
}

ResponseResult<QList<ProductPtr>> ProductsService::findByBarcode(const QString& barcode)
{
    return guardedCall<QList<ProductPtr>>([this, &barcode] { return _products->findByBarcode(barcode); });
}

ResponseResult<ProductModel> ProductsService::addProduct(const ProductModel& product)
{
    return guardedCall<ProductModel>([this, &product] { return _products->addProduct(product); });
}

ResponseResult<ProductModel> ProductsService::updateProduct(const ProductModel& product)
{
    return guardedCall<ProductModel>([this, &product] {
        // An empty optional means the helper found no product to update, so the lambda reports a
        // failure rather than returning a default record.
        const std::optional<ProductModel> updated = _products->updateProduct(product);
        return updated ? ResponseResult<ProductModel>::success(*updated)
                       : ResponseResult<ProductModel>::failure(productNotFound);
    });
}

ResponseResult<bool> ProductsService::deleteProduct(const QString& id)
{
    return guardedCall<bool>([this, &id] {
        // A false answer from the helper becomes a failure; success always carries true.
        return _products->deleteProduct(id) ? ResponseResult<bool>::success(true)
                                            : ResponseResult<bool>::failure(productNotFound);
    });
}

ResponseResult<QList<CategoryPtr>> ProductsService::getCategories()
{
    return guardedCall<QList<CategoryPtr>>([this] { return _categories->getCategories(); });
}
