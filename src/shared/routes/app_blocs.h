#pragma once

#include "composition/service_locator.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

// The application's state machines: each is obtained from the registry on its first use by a
// screen and then kept for the life of the window, so a screen shown again finds its state.
class AppBlocs {
public:
    explicit AppBlocs(ServiceLocator& registry) : _registry(registry) {}

    template <typename B>
    B& get()
    {
        std::shared_ptr<void>& slot = _blocs[typeid(B)];
        if (slot == nullptr) {
            slot = _registry.get<B>();
        }
        return *std::static_pointer_cast<B>(slot);
    }

private:
    ServiceLocator& _registry;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _blocs;
};
