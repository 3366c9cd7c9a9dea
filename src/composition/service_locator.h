#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

// A registry of recipes keyed by type, with two lifetimes: lazy single instances (built on the
// first request, then shared) and factories (a new instance on every request). A recipe gets its
// own dependencies from the registry, so instances are built on demand in any order.
class ServiceLocator {
public:
    template <typename T>
    using Recipe = std::function<std::shared_ptr<T>(ServiceLocator&)>;

    template <typename T>
    void registerLazySingleton(Recipe<T> recipe)
    {
        _entries[typeid(T)] = Entry{Lifetime::lazySingleton, _erase(std::move(recipe)), nullptr};
    }

    template <typename T>
    void registerFactory(Recipe<T> recipe)
    {
        _entries[typeid(T)] = Entry{Lifetime::factory, _erase(std::move(recipe)), nullptr};
    }

    template <typename T>
    bool isRegistered() const
    {
        return _entries.contains(typeid(T));
    }

    // The instance for T. Throws std::logic_error when T has no registration.
    template <typename T>
    std::shared_ptr<T> get()
    {
        return std::static_pointer_cast<T>(_resolve(typeid(T)));
    }

    // Forgets every registration and every instance built so far.
    void reset() { _entries.clear(); }

private:
    enum class Lifetime { lazySingleton, factory };
    using ErasedRecipe = std::function<std::shared_ptr<void>(ServiceLocator&)>;

    struct Entry {
        Lifetime lifetime;
        ErasedRecipe recipe;
        std::shared_ptr<void> instance;
    };

    template <typename T>
    static ErasedRecipe _erase(Recipe<T> recipe)
    {
        return [recipe = std::move(recipe)](ServiceLocator& locator) -> std::shared_ptr<void> {
            return recipe(locator);
        };
    }

    std::shared_ptr<void> _resolve(std::type_index type);

    std::unordered_map<std::type_index, Entry> _entries;
};

// The process-wide registry.
ServiceLocator& getIt();
