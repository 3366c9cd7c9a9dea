#include "composition/service_locator.h"

std::shared_ptr<void> ServiceLocator::_resolve(std::type_index type)
{
    const auto found = _entries.find(type);
    if (found == _entries.end()) {
        throw std::logic_error(std::string("No registration for type ") + type.name() +
                               "; was configureDependencies() called?");
    }
    // The recipe may register or resolve other types, so the entry is looked up again after it.
    if (found->second.lifetime == Lifetime::factory) {
        const ErasedRecipe recipe = found->second.recipe;
        return recipe(*this);
    }
    if (found->second.instance == nullptr) {
        const ErasedRecipe recipe = found->second.recipe;
        std::shared_ptr<void> instance = recipe(*this);
        _entries.at(type).instance = instance;
        return instance;
    }
    return found->second.instance;
}

ServiceLocator& getIt()
{
    static ServiceLocator registry;
    return registry;
}
