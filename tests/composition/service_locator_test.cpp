/*
 * Tests ServiceLocator with small local types. registerLazySingleton holds its builder until the
 * first get, then hands out the same shared_ptr every time. registerFactory runs its builder on
 * every get. Builders receive the locator, so they can fetch their own dependencies. get throws
 * logic_error for a type that was never registered or was cleared by reset.
 */
#include "composition/service_locator.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

struct Engine {
    int id;
};
struct Car {
    std::shared_ptr<Engine> engine;
};
struct Greeter {
    virtual ~Greeter() = default;
    virtual QString greet() const = 0;
};
struct EnglishGreeter final : Greeter {
    QString greet() const override { return QStringLiteral("Hello"); }
};

} // namespace

TEST(ServiceLocatorTest, LazySingletonIsBuiltOnFirstRequestAndShared)
{
    ServiceLocator registry;
    int built = 0;
    // The counter records how many times the builder ran, so the test can prove it ran once and
    // only on demand.
    registry.registerLazySingleton<Engine>([&built](ServiceLocator&) {
        return std::make_shared<Engine>(Engine{++built});
    });
    // Registering alone builds nothing.
    EXPECT_EQ(built, 0);

    const auto first = registry.get<Engine>();
    const auto second = registry.get<Engine>();
    EXPECT_EQ(first, second);
    EXPECT_EQ(built, 1);
}

TEST(ServiceLocatorTest, FactoryBuildsAFreshInstanceWithSharedDependencies)
{
    ServiceLocator registry;
    registry.registerLazySingleton<Engine>([](ServiceLocator&) { return std::make_shared<Engine>(Engine{1}); });
    // Each Car is new, but its Engine comes from the lazy singleton, so every car holds the same
    // engine.
    registry.registerFactory<Car>([](ServiceLocator& r) { return std::make_shared<Car>(Car{r.get<Engine>()}); });

    const auto first = registry.get<Car>();
    const auto second = registry.get<Car>();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->engine, second->engine);
}

TEST(ServiceLocatorTest, InterfaceKeyYieldsItsImplementation)
{
    ServiceLocator registry;
    // Registered under the interface type with a derived builder, so get<Greeter> returns a base
    // pointer that dispatches to EnglishGreeter.
    registry.registerLazySingleton<Greeter>([](ServiceLocator&) { return std::make_shared<EnglishGreeter>(); });

    EXPECT_EQ(registry.get<Greeter>()->greet(), QStringLiteral("Hello"));
}

TEST(ServiceLocatorTest, UnregisteredTypeFailsLoudly)
{
    ServiceLocator registry;
    EXPECT_THROW(registry.get<Engine>(), std::logic_error);

    registry.registerLazySingleton<Engine>([](ServiceLocator&) { return std::make_shared<Engine>(Engine{1}); });
    // reset drops the registrations, so a type that was registered fails again like one that never
    // was.
    registry.reset();
    EXPECT_THROW(registry.get<Engine>(), std::logic_error);
}
