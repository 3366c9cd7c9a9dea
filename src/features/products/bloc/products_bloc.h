#pragma once

#include "features/products/bloc/products_event.h"
#include "features/products/bloc/products_state.h"
#include "shared/bloc/bloc.h"
#include "shared/result/notice.h"

#include <memory>

class ProductsRepository;

// Loads, searches and changes the catalogue for the products screen; a change's outcome is told
// once as a notice.
class ProductsBloc final : public Bloc<ProductsState, ProductsEvent::Any, Notice> {
    Q_OBJECT

public:
    explicit ProductsBloc(std::shared_ptr<ProductsRepository> repository, QObject* parent = nullptr);

    // Whether another active product already has this product's barcode. The catalogue allows
    // it, but it is usually a typing or labelling mistake, so the screen asks before saving. A
    // failed look-up answers no: the question only guards against accidents.
    bool isBarcodeTakenByAnother(const ProductModel& product) const;

private:
    void _onEvent(ProductsEvent::Any event) override;

    void _onStarted();
    void _onSearchChanged(const QString& query);
    void _onCategoriesRefreshed();
    // Runs a change, then reloads everything and tells successMessage, or tells the failure.
    template <typename Change>
    void _change(Change&& change, const QString& fallbackError, const QString& successMessage);
    void _loadAll(const std::optional<QString>& successMessage);
    void _fail(const QString& message);

    std::shared_ptr<ProductsRepository> _repository;
};
