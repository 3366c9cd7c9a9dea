#pragma once

#include "composition/service_locator.h"

#include <functional>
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
            auto bloc = _registry.get<B>();
            slot = bloc;
            if (const auto hook = _onCreated.find(typeid(B)); hook != _onCreated.end()) {
                hook->second(bloc.get());
            }
        }
        return *std::static_pointer_cast<B>(slot);
    }

    // Runs `prepare` on the state machine of type B right after it is created, for one that
    // must start working as soon as it exists.
    template <typename B>
    void onCreated(std::function<void(B&)> prepare)
    {
        _onCreated[typeid(B)] = [prepare = std::move(prepare)](void* bloc) {
            prepare(*static_cast<B*>(bloc));
        };
    }

private:
    ServiceLocator& _registry;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _blocs;
    std::unordered_map<std::type_index, std::function<void(void*)>> _onCreated;
};
