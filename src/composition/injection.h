#pragma once

#include <QString>

class ServiceLocator;

// Registers every recipe of the program in the registry; builds nothing. The database file is
// opened in databasesFolder.
ServiceLocator& configureDependencies(ServiceLocator& registry, const QString& databasesFolder);
