#pragma once

#include "data/database/app_database.h"
#include "support/fake_clock.h"
#include "support/scoped_time_zone.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

// Writes a database file from an SQL fixture in tests/data/database/fixtures (for example
// "v3_with_categories.sql"), as an earlier version of the program, or a damaged copy, left it.
void writeDatabaseFromFixture(const QString& fixtureName, const QString& databasePath);
// The fixtures one after the other: a file as the first one writes it, then changed by the others.
void writeDatabaseFromFixtures(const QStringList& fixtureNames, const QString& databasePath);

// The file's bytes, exactly: a file that was not written to still has them.
QByteArray fileBytes(const QString& path);

// Everything a database file holds, as text: its schema version, every object's definition and
// every row of every table with its rowid. Files with equal contents hold the same data.
std::vector<std::string> databaseContents(const QString& databasePath);

// The schema as the program sees it: each table's columns (in name order, with type, NOT NULL,
// default and key), foreign keys, and indexes with their columns, order and collation.
std::vector<std::string> schemaShape(SQLite::Database& db);

// The schema shape of a file that this version has just created.
std::vector<std::string> newFileSchemaShape();

// 2025-06-30T12:00Z is already 2025-07-01 at 02:00 in Kiritimati (UTC+14): a date taken in UTC
// instead of local time shows as the wrong day.
inline const Instant upgradeInstant{std::chrono::sys_days{std::chrono::year{2025} / 6 / 30} +
                                    std::chrono::hours{12}};
inline constexpr auto backupName = "tillora.db.before-upgrade-2025-07-01T020000";

// A folder for one database file, opened as the program opens it at a fixed local time.
class SchemaUpgradeTest : public ::testing::Test {
protected:
    QString path() const;
    QString backupPath() const;

    std::unique_ptr<AppDatabase> openDatabase() const;
    // The error of a failed open, or a test failure when the file opened.
    std::string openError() const;
    std::optional<DatabaseOpenError> openFailure() const;
    // A fixture with bulk rows added, and its size in bytes.
    qint64 writeLargeFixture(const char* fixture, const char* bulkRows) const;
    // The names of the copies written beside the database.
    std::vector<std::string> copiesBesideTheFile() const;

    ScopedTimeZone _zone{"Pacific/Kiritimati"};
    std::shared_ptr<FakeClock> _clock = std::make_shared<FakeClock>(upgradeInstant);
    QTemporaryDir _folder;
};
