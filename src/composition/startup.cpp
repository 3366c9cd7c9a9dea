#include "composition/startup.h"

#include "composition/app_bloc_observer.h"
#include "composition/data_folder.h"
#include "composition/injection.h"
#include "composition/service_locator.h"
#include "shared/bloc/bloc_base.h"
#include "shared/database/app_database.h"

#include <QDir>
#include <QLoggingCategory>

#include <SQLiteCpp/Database.h>

Q_LOGGING_CATEGORY(lcStartup, "tillora.startup")

void prepareApplication(ServiceLocator& registry)
{
    // Loads the SQLite engine once, so a broken installation fails here with a clear error.
    SQLite::Database(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_MEMORY);

    const QString folder =
        datafolder::resolve(datafolder::readProcessEnvironment, QDir::currentPath());
    datafolder::ensureExists(folder);
    qCDebug(lcStartup) << "Data folder:" << folder;

    configureDependencies(registry, folder);
    registry.get<AppDatabase>()->init();

    static AppBlocObserver observer;
    BlocBase::setObserver(&observer);
}
