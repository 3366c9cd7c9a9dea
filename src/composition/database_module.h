#pragma once

#include <QString>

// Supplies the database file's name to the registry.
class DatabaseModule {
public:
    QString databaseFileName() const { return QStringLiteral("tillora.db"); }
};
