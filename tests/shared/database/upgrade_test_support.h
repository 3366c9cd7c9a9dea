#pragma once

#include <QString>

#include <string>
#include <vector>

namespace SQLite {
class Database;
}

// Writes a database file from an SQL fixture in tests/shared/database/fixtures (for example
// "v3_with_categories.sql"), as an earlier version of the program, or a damaged copy, left it.
void writeDatabaseFromFixture(const QString& fixtureName, const QString& databasePath);

// Everything a database file holds, as text: its schema version, every object's definition and
// every row of every table with its rowid. Files with equal contents hold the same data.
std::vector<std::string> databaseContents(const QString& databasePath);

// The schema as the program sees it: each table's columns (in name order, with type, NOT NULL,
// default and key), foreign keys, and indexes with their columns, order and collation.
std::vector<std::string> schemaShape(SQLite::Database& db);

// The schema shape of a file that this version has just created.
std::vector<std::string> newFileSchemaShape();
