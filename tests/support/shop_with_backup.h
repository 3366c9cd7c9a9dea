#pragma once

#include "data/database/app_database.h"
#include "data/database/database_copy.h"
#include "support/written_sales.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <SQLiteCpp/Database.h>

// The bytes of a file, empty when it cannot be read.
inline QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline int orderCount(const QString& path)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return db.execAndGet("SELECT count(*) FROM sale_orders").getInt();
}

// A shop's tillora.db in `folder` with one sale, a backup of it at backupPath, then one more
// sale; the program is closed.
inline void writeShopWithBackup(const QString& folder, const QString& backupPath)
{
    AppDatabase shop(QStringLiteral("tillora.db"), folder);
    writeSale(shop.database(), 1);
    DatabaseCopy(shop.database(), backupPath).publishAs(backupPath, false);
    writeSale(shop.database(), 2);
}
