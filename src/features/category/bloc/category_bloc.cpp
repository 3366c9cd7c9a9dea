/*
 * Handles category events: each variant is dispatched to a handler that emits a loading state,
 * calls the repository synchronously, then either reloads the list and sends a success notice or
 * emits a failure state and an error notice. Adds and updates share _submit, which refuses a blank
 * name with a NameRefused effect before changing any state. Form events only copy a name into the
 * state. Every step copies the current state, changes some fields and emits it, so fields a step
 * does not touch, such as formName, carry over.
 */
#include "features/category/bloc/category_bloc.h"

#include "features/category/domain/category_repository.h"
#include "shared/bloc/overloaded.h"

namespace {

QString categoryText(const CategoryModel& category)
{
    // The two-argument arg fills %1 and %2 in one pass, so a name that itself contains "%2" is not
    // rewritten.
    return QStringLiteral("CategoryModel(id: %1, name: %2)").arg(category.id, category.name);
}

} // namespace

QString CategoryEvent::toString(const Any& event)
{
    return std::visit(
        Overloaded{
            [](const LoadCategories&) { return QStringLiteral("CategoryEvent.loadCategories()"); },
            [](const AddCategory& e) {
                return QStringLiteral("CategoryEvent.addCategory(name: %1)").arg(e.name);
            },
            [](const UpdateCategory& e) {
                return QStringLiteral("CategoryEvent.updateCategory(category: %1)")
                    .arg(categoryText(e.category));
            },
            [](const DeleteCategory& e) {
                return QStringLiteral("CategoryEvent.deleteCategory(id: %1)").arg(e.id);
            },
            [](const FormOpened& e) {
                return QStringLiteral("CategoryEvent.formOpened(initialName: %1)").arg(e.initialName);
            },
            [](const FormNameChanged& e) {
                return QStringLiteral("CategoryEvent.formNameChanged(name: %1)").arg(e.name);
            },
        },
        event);
}

CategoryBloc::CategoryBloc(std::shared_ptr<CategoryRepository> repository, QObject* parent)
    : Bloc(CategoryState{}, parent)
    , _repository(std::move(repository))
{
}

void CategoryBloc::_onEvent(CategoryEvent::Any event)
{
    using namespace CategoryEvent;
    std::visit(Overloaded{
                   [this](const LoadCategories&) { _onLoadCategories(); },
                   [this](const AddCategory& e) {
                       // The lambda holds e by reference; this works because _submit calls it
                       // before returning.
                       _submit(e.name, [&] { return _repository->addCategory(e.name); },
                               QStringLiteral("Failed to add category"), QStringLiteral("Category added"));
                   },
                   [this](const UpdateCategory& e) {
                       _submit(e.category.name, [&] { return _repository->updateCategory(e.category); },
                               QStringLiteral("Failed to update category"),
                               QStringLiteral("Category updated"));
                   },
                   [this](const DeleteCategory& e) { _onDeleteCategory(e.id); },
                   [this](const FormOpened& e) { _onFormOpened(e.initialName); },
                   [this](const FormNameChanged& e) {
                       // Typing changes only formName: status and the list stay as they were.
                       CategoryState next = state();
                       next.formName = e.name;
                       emitState(next);
                   },
               },
               event);
}

void CategoryBloc::_onLoadCategories()
{
    CategoryState loading = state();
    loading.status = ApiFetchStatus::loading;
    emitState(loading);
    // A plain load passes no message, so a successful load sends no notice.
    _load(std::nullopt);
}

template <typename Save>
void CategoryBloc::_submit(const QString& name, Save&& save, const QString& fallbackError,
                           const QString& successMessage)
{
    // A blank name leaves the state untouched; the loading status is never emitted.
    if (name.trimmed().isEmpty()) {
        emitEffect(CategoryEffect::NameRefused{QStringLiteral("Category name is required")});
        return;
    }
    CategoryState saving = state();
    saving.status = ApiFetchStatus::loading;
    saving.isSubmitting = true;
    emitState(saving);

    // The state stays loading and submitting until _load or _fail replaces it.
    const auto result = save();
    if (result.isFailure()) {
        _fail(result.errorMessage(), fallbackError);
        return;
    }
    // The list is reloaded from the repository instead of having the returned model inserted into
    // it.
    _load(successMessage);
}

void CategoryBloc::_onDeleteCategory(const QString& id)
{
    CategoryState deleting = state();
    deleting.status = ApiFetchStatus::loading;
    emitState(deleting);

    const auto result = _repository->deleteCategory(id);
    if (result.isFailure()) {
        // A delete leaves the form alone, isSubmitting included.
        CategoryState failed = state();
        failed.status = ApiFetchStatus::failure;
        emitState(failed);
        emitEffect(
            Notice::error(result.errorMessageOr(QStringLiteral("Failed to delete category"))));
        return;
    }
    _load(QStringLiteral("Category deleted"));
}

void CategoryBloc::_onFormOpened(const QString& initialName)
{
    CategoryState next = state();
    next.formName = initialName;
    next.isSubmitting = false;
    emitState(next);
}

void CategoryBloc::_load(const std::optional<QString>& successMessage)
{
    const auto result = _repository->getCategories();
    if (result.isFailure()) {
        // A failed reload after a successful save reports the load failure and sends no success
        // notice.
        _fail(result.errorMessage(), QStringLiteral("Failed to load categories"));
        return;
    }
    CategoryState loaded = state();
    // Zero categories give empty rather than success.
    loaded.status = result.value().isEmpty() ? ApiFetchStatus::empty : ApiFetchStatus::success;
    loaded.categories = result.value();
    // Clearing isSubmitting here ends a submit; a plain load clears it too.
    loaded.isSubmitting = false;
    emitState(loaded);
    if (successMessage) {
        emitEffect(Notice::success(*successMessage));
    }
}

void CategoryBloc::_fail(const QString& message, const QString& fallback)
{
    CategoryState failed = state();
    failed.status = ApiFetchStatus::failure;
    failed.isSubmitting = false;
    emitState(failed);
    // An empty error message falls back: a failed load with no text shows "Failed to load
    // categories".
    emitEffect(Notice::error(message.isEmpty() ? fallback : message));
}
