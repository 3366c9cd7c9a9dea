#pragma once

class ServiceLocator;

// Everything that must be ready before the first screen: the SQLite engine, the data folder, the
// registry and the open database. Throws on any failure; nothing of the user interface exists yet.
void prepareApplication(ServiceLocator& registry);
