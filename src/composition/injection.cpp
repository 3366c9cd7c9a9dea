#include "composition/injection.h"

#include "composition/database_module.h"
#include "composition/service_locator.h"
#include "features/category/bloc/category_bloc.h"
#include "features/category/domain/category_service.h"
#include "features/products/bloc/products_bloc.h"
#include "features/products/domain/products_service.h"
#include "features/setup/bloc/setup_bloc.h"
#include "features/setup/domain/setup_repository.h"
#include "features/setup/domain/setup_service.h"
#include "shared/database/app_database.h"
#include "shared/helper/category_helper.h"
#include "shared/helper/products_helper.h"
#include "shared/preferences/qsettings_preferences_store.h"
#include "shared/time/clock.h"

ServiceLocator& configureDependencies(ServiceLocator& registry, const QString& databasesFolder)
{
    // Platform layers.
    registry.registerLazySingleton<Clock>([](ServiceLocator&) { return std::make_shared<SystemClock>(); });
    registry.registerLazySingleton<PreferencesStore>(
        [](ServiceLocator&) { return std::make_shared<QSettingsPreferencesStore>(); });

    // Database.
    registry.registerLazySingleton<QString>([](ServiceLocator&) {
        return std::make_shared<QString>(DatabaseModule().databaseFileName());
    });
    registry.registerLazySingleton<AppDatabase>([databasesFolder](ServiceLocator& r) {
        return std::make_shared<AppDatabase>(*r.get<QString>(), databasesFolder);
    });

    // Data access.
    registry.registerLazySingleton<CategoryHelper>([](ServiceLocator& r) {
        return std::make_shared<CategoryHelper>(r.get<AppDatabase>(), r.get<Clock>());
    });
    registry.registerLazySingleton<ProductsHelper>([](ServiceLocator& r) {
        return std::make_shared<ProductsHelper>(r.get<AppDatabase>(), r.get<Clock>());
    });

    // Services and repositories.
    registry.registerLazySingleton<CategoryRepository>(
        [](ServiceLocator& r) { return std::make_shared<CategoryService>(r.get<CategoryHelper>()); });
    registry.registerLazySingleton<ProductsRepository>([](ServiceLocator& r) {
        return std::make_shared<ProductsService>(r.get<ProductsHelper>(), r.get<CategoryHelper>());
    });
    registry.registerLazySingleton<SetupService>([](ServiceLocator& r) {
        return std::make_shared<SetupService>(r.get<AppDatabase>(), r.get<PreferencesStore>());
    });
    registry.registerLazySingleton<SetupRepository>(
        [](ServiceLocator& r) { return std::make_shared<SetupRepository>(r.get<SetupService>()); });

    // State machines: a new one per request; the application root keeps the one it asked for.
    registry.registerFactory<ProductsBloc>(
        [](ServiceLocator& r) { return std::make_shared<ProductsBloc>(r.get<ProductsRepository>()); });
    registry.registerFactory<CategoryBloc>(
        [](ServiceLocator& r) { return std::make_shared<CategoryBloc>(r.get<CategoryRepository>()); });
    registry.registerFactory<SetupBloc>(
        [](ServiceLocator& r) { return std::make_shared<SetupBloc>(r.get<SetupRepository>()); });

    return registry;
}
