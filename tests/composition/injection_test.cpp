/*
 * Checks configureDependencies. It registers the database file name as a QString, AppDatabase and
 * the setup repository as shared instances, and the setup bloc as a new object per request. No
 * database file is opened until AppDatabase::init is called.
 */
#include "composition/injection.h"
#include "composition/service_locator.h"
#include "data/database/app_database.h"
#include "features/setup/bloc/setup_bloc.h"
#include "features/setup/domain/setup_repository.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(InjectionTest, RegistersSharedServicesAndFreshStateMachines)
{
    QTemporaryDir folder;
    ServiceLocator registry;
    // An empty locator throws logic_error for any type not yet registered.
    EXPECT_THROW(registry.get<SetupRepository>(), std::logic_error);

    configureDependencies(registry, folder.path());
    // Registering builds nothing: the database file does not exist yet.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("tillora.db"))));

    // The QString registration is the bare file name used inside the folder.
    EXPECT_EQ(*registry.get<QString>(), QStringLiteral("tillora.db"));
    EXPECT_EQ(registry.get<SetupRepository>(), registry.get<SetupRepository>());
    EXPECT_NE(registry.get<SetupBloc>(), registry.get<SetupBloc>());

    // Only init creates the file, in the folder passed to configureDependencies.
    registry.get<AppDatabase>()->init();
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("tillora.db"))));
}
