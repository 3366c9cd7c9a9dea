/*
 * Gets a process ready for its first screen: loads SQLite, creates the data folder, registers
 * recipes, opens the database through the registry, then installs the bloc observer. A database
 * that refuses to open becomes a std::runtime_error carrying the databaseFailureMessage text.
 */
#include "composition/startup.h"

#include "composition/app_bloc_observer.h"
#include "composition/data_folder.h"
#include "composition/injection.h"
#include "composition/service_locator.h"
#include "data/database/app_database.h"
#include "shared/bloc/bloc_base.h"

#include <QDir>
#include <QLoggingCategory>
#include <QStringList>

#include <SQLiteCpp/Database.h>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcStartup, "tillora.startup")

void prepareApplication(ServiceLocator& registry)
{
    prepareApplication(registry,
                       datafolder::resolve(datafolder::readProcessEnvironment, QDir::currentPath()));
}

void prepareApplication(ServiceLocator& registry, const QString& folder)
{
    // Loads the SQLite engine once, so a broken installation fails here with a clear error.
    SQLite::Database(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_MEMORY);

    datafolder::ensureExists(folder);
    qCDebug(lcStartup) << "Data folder:" << folder;

    // get<AppDatabase>() below throws std::logic_error unless this has registered a recipe for it.
    configureDependencies(registry, folder);
    try {
        registry.get<AppDatabase>()->init();
    } catch (const DatabaseOpenError& error) {
        throw std::runtime_error(databaseFailureMessage(error, folder).toStdString());
    }

    // Static, so the pointer given to setObserver stays valid for the rest of the process; it is
    // reached only once the database opened.
    static AppBlocObserver observer;
    BlocBase::setObserver(&observer);
}

QString databaseFailureMessage(const DatabaseOpenError& error, const QString& folder)
{
    QStringList paragraphs{error.explanation()};
    // A copy made during this open is named; otherwise any older *.before-upgrade-* files send the
    // reader to the folder, else no copy paragraph appears.
    if (!error.copyPath().isEmpty()) {
        paragraphs << QStringLiteral("The database as it was before this start is kept in %1.")
                          .arg(QDir::toNativeSeparators(error.copyPath()));
    } else if (!QDir(folder).entryList({QStringLiteral("*.before-upgrade-*")}, QDir::Files)
                    .isEmpty()) {
        paragraphs << QStringLiteral("Copies of the database made before earlier changes are "
                                     "kept in %1.")
                          .arg(QDir::toNativeSeparators(folder));
    }
    paragraphs << QStringLiteral("Details for support: %1").arg(QString::fromUtf8(error.what()));
    // Blank lines between explanation, optional copy note and details.
    return paragraphs.join(QStringLiteral("\n\n"));
}
