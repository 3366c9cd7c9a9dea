/*
 * Drives the products screen from events, calling the repository synchronously and emitting each
 * intermediate state. _onEvent sends each event kind to its handler. Add, update and delete share
 * _change: it emits loading, runs the call, then either _fail or _loadAll. _loadAll replaces
 * products and categories and applies the current search again locally, so the list stays filtered
 * after a change. Notices go out as effects, only for change outcomes and failures.
 */
#include "features/products/bloc/products_bloc.h"

#include "features/products/domain/products_repository.h"
#include "shared/bloc/overloaded.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcProductsBloc, "tillora.products")

namespace {

// An empty list is the empty status, not a failure.
ApiFetchStatus statusFor(const QList<ProductPtr>& products)
{
    return products.isEmpty() ? ApiFetchStatus::empty : ApiFetchStatus::success;
}

// After a reload an active search is applied again locally: the name ignoring case, or the
// barcode exactly as typed.
QList<ProductPtr> applySearch(const QList<ProductPtr>& products, const QString& query)
{
    if (query.isEmpty()) {
        return products;
    }
    const QString lowerQuery = query.toLower();
    QList<ProductPtr> matches;
    for (const ProductPtr& product : products) {
        if (product->name.toLower().contains(lowerQuery) || product->barcode.contains(query)) {
            matches.append(product);
        }
    }
    return matches;
}

} // namespace

// Each two-argument arg call fills two placeholders at once, such as id and name into %1 and %2.
// Numbers are formatted by arg.
QString toString(const ProductModel& product)
{
    return QStringLiteral("ProductModel(id: %1, name: %2, price: %3, category: %4, barcode: %5, "
                          "stock: %6, qty: %7)")
        .arg(product.id, product.name)
        .arg(product.price)
        .arg(product.category, product.barcode)
        .arg(product.stock)
        .arg(product.qty);
}

QString ProductsEvent::toString(const Any& event)
{
    return std::visit(
        Overloaded{
            [](const Started&) { return QStringLiteral("ProductsEvent.started()"); },
            [](const SearchChanged& e) {
                return QStringLiteral("ProductsEvent.searchChanged(query: %1)").arg(e.query);
            },
            [](const AddProduct& e) {
                return QStringLiteral("ProductsEvent.addProduct(product: %1)").arg(toString(e.product));
            },
            [](const UpdateProduct& e) {
                return QStringLiteral("ProductsEvent.updateProduct(product: %1)").arg(toString(e.product));
            },
            [](const DeleteProduct& e) {
                return QStringLiteral("ProductsEvent.deleteProduct(id: %1)").arg(e.id);
            },
            [](const CategoriesRefreshed&) {
                return QStringLiteral("ProductsEvent.categoriesRefreshed()");
            },
        },
        event);
}

ProductsBloc::ProductsBloc(std::shared_ptr<ProductsRepository> repository, QObject* parent)
    : Bloc(ProductsState{}, parent)
    , _repository(std::move(repository))
{
}

// An empty barcode never counts as taken. Matches with this product's own id are skipped, so
// editing a product does not flag its own barcode.
bool ProductsBloc::isBarcodeTakenByAnother(const ProductModel& product) const
{
    if (product.barcode.isEmpty()) {
        return false;
    }
    const ResponseResult<QList<ProductPtr>> found = _repository->findByBarcode(product.barcode);
    if (found.isFailure()) {
        qCDebug(lcProductsBloc) << "Looking up a barcode failed:" << found.errorMessage();
        return false;
    }
    return std::ranges::any_of(found.value(),
                               [&product](const ProductPtr& other) { return other->id != product.id; });
}

// Each change lambda captures the event by reference. This works only because _change calls it at
// once, inside this visit.
void ProductsBloc::_onEvent(ProductsEvent::Any event)
{
    using namespace ProductsEvent;
    std::visit(
        Overloaded{
            [this](const Started&) { _onStarted(); },
            [this](const SearchChanged& e) { _onSearchChanged(e.query); },
            [this](const AddProduct& e) {
                _change([&] { return _repository->addProduct(e.product); },
                        QStringLiteral("Failed to add product"), QStringLiteral("Product added"));
            },
            [this](const UpdateProduct& e) {
                _change([&] { return _repository->updateProduct(e.product); },
                        QStringLiteral("Failed to update product"), QStringLiteral("Product updated"));
            },
            [this](const DeleteProduct& e) {
                _change([&] { return _repository->deleteProduct(e.id); },
                        QStringLiteral("Failed to delete product"), QStringLiteral("Product deleted"));
            },
            [this](const CategoriesRefreshed&) { _onCategoriesRefreshed(); },
        },
        event);
}

// Shows loading and clears any old error, then loads everything without a success notice.
void ProductsBloc::_onStarted()
{
    ProductsState loading = state();
    loading.status = ApiFetchStatus::loading;
    loading.errorMessage.reset();
    emitState(loading);
    _loadAll(std::nullopt);
}

// The query is emitted first, before any results arrive.
void ProductsBloc::_onSearchChanged(const QString& query)
{
    ProductsState next = state();
    next.searchQuery = query;
    emitState(next);

    // An empty query lists all products again without asking the repository.
    if (query.isEmpty()) {
        next.status = statusFor(next.products);
        next.filteredProducts = next.products;
        emitState(next);
        return;
    }
    const auto result = _repository->searchProducts(query);
    // A failed search keeps the new query but leaves the status and list as they were, and no
    // notice is given.
    if (result.isFailure()) {
        return;
    }
    // The state is read again before the results are written in.
    next = state();
    next.status = statusFor(result.value());
    next.filteredProducts = result.value();
    emitState(next);
}

void ProductsBloc::_onCategoriesRefreshed()
{
    const auto result = _repository->getCategories();
    // A failed category refresh is ignored: the old categories stay and no notice is sent.
    if (result.isFailure()) {
        return;
    }
    ProductsState next = state();
    next.categories = result.value();
    emitState(next);
}

template <typename Change>
void ProductsBloc::_change(Change&& change, const QString& fallbackError, const QString& successMessage)
{
    ProductsState loading = state();
    loading.status = ApiFetchStatus::loading;
    loading.errorMessage.reset();
    emitState(loading);

    const auto result = change();
    if (result.isFailure()) {
        // The repository's own error message is used when it has one; otherwise fallbackError.
        _fail(result.errorMessageOr(fallbackError));
        return;
    }
    _loadAll(successMessage);
}

// Sets the failure status and message in the state and also sends a one-off error notice. The
// screen shows the message in place of an empty table.
void ProductsBloc::_fail(const QString& message)
{
    ProductsState failed = state();
    failed.status = ApiFetchStatus::failure;
    failed.errorMessage = message;
    emitState(failed);
    emitEffect(Notice::error(message));
}

void ProductsBloc::_loadAll(const std::optional<QString>& successMessage)
{
    // A products failure fails the whole load. A categories failure only leaves the categories
    // empty.
    const auto products = _repository->getProducts();
    if (products.isFailure()) {
        _fail(products.errorMessageOr(QStringLiteral("Failed to load products")));
        return;
    }
    const auto categories = _repository->getCategories();

    ProductsState loaded = state();
    loaded.status = statusFor(products.value());
    loaded.products = products.value();
    loaded.filteredProducts = applySearch(products.value(), loaded.searchQuery);
    loaded.categories = categories.isSuccess() ? categories.value() : QList<CategoryPtr>{};
    loaded.errorMessage.reset();
    emitState(loaded);
    // The success notice follows the loaded state, so the screen already lists the change when the
    // notice appears.
    if (successMessage) {
        emitEffect(Notice::success(*successMessage));
    }
}
