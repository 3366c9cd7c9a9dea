#include "data/database/worker_connection.h"

#include "data/database/integrity_check.h"

#include <SQLiteCpp/Database.h>

std::unique_ptr<SQLite::Database> openWorkerConnection(const QString& databasePath)
{
    auto db = std::make_unique<SQLite::Database>(databasePath.toStdString(), SQLite::OPEN_READWRITE,
                                                 integritycheck::lockWaitMs);
    db->exec("PRAGMA foreign_keys = ON");
    db->exec("PRAGMA synchronous = FULL");
    return db;
}
