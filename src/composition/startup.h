#pragma once

#include <QString>

class DatabaseOpenError;
class ServiceLocator;

// Everything that must be ready before the first screen: the SQLite engine, the data folder, the
// registry and the open database. Throws on any failure; nothing of the user interface exists yet.
// A database that cannot be opened ends it with the text of databaseFailureMessage.
void prepareApplication(ServiceLocator& registry);
// The same in a data folder chosen by the caller (the command line's --data-dir).
void prepareApplication(ServiceLocator& registry, const QString& folder);

// What the shop owner reads when the database cannot be opened: the problem in plain words, where
// the copies of the database are (in `folder`, beside the file), then SQLite's text for support.
QString databaseFailureMessage(const DatabaseOpenError& error, const QString& folder);
