#include "data/database/integrity_check.h"

#include "data/database/sql_values.h"

#include <QStringList>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace integritycheck {

std::optional<QString> problemsIn(const QString& databasePath)
{
    try {
        SQLite::Database db(databasePath.toStdString(), SQLite::OPEN_READONLY, lockWaitMs);
        // The first few problems are enough to say that the file is damaged.
        SQLite::Statement check(db, "PRAGMA quick_check(5)");
        QStringList found;
        while (check.executeStep()) {
            found << sql::text(check.getColumn(0));
        }
        // Only a single row reading ok counts as sound. No rows at all yields an empty text rather
        // than nothing.
        if (found == QStringList{QStringLiteral("ok")}) {
            return std::nullopt;
        }
        return found.join(QStringLiteral("; "));
    } catch (const SQLite::Exception& error) {
        return QString::fromUtf8(error.what());
    }
}

} // namespace integritycheck
