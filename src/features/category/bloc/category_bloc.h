#pragma once

#include "features/category/bloc/category_effect.h"
#include "features/category/bloc/category_event.h"
#include "features/category/bloc/category_state.h"
#include "shared/bloc/bloc.h"

#include <memory>

class CategoryRepository;

// Loads and changes the categories, and holds the category form's working state. Outcomes are
// told once as effects.
class CategoryBloc final : public Bloc<CategoryState, CategoryEvent::Any, CategoryEffect::Any> {
    Q_OBJECT

public:
    explicit CategoryBloc(std::shared_ptr<CategoryRepository> repository, QObject* parent = nullptr);

private:
    void _onEvent(CategoryEvent::Any event) override;

    void _onLoadCategories();
    // Add or update from the form: a blank name is only a validation message.
    template <typename Save>
    void _submit(const QString& name, Save&& save, const QString& fallbackError,
                 const QString& successMessage);
    void _onDeleteCategory(const QString& id);
    void _onFormOpened(const QString& initialName);
    void _load(const std::optional<QString>& successMessage);
    void _fail(const QString& message, const QString& fallback);

    std::shared_ptr<CategoryRepository> _repository;
};
