#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace SQLite {
class Statement;
class Column;
} // namespace SQLite

// Conversions between Qt values and SQLite statements, so data-access code binds every value
// with "?" and reads columns without repeating the UTF-8 and NULL handling.
namespace sql {

// Ordered column/value pairs of one row to write.
using ColumnValues = QList<std::pair<QString, QVariant>>;

// Binds a QVariant to the 1-based placeholder: null → NULL, bool/integers → INTEGER,
// double → REAL, anything else → TEXT.
void bind(SQLite::Statement& statement, int index, const QVariant& value);

// Binds values to placeholders 1..n in order.
void bindAll(SQLite::Statement& statement, const QVariantList& values);
void bindAll(SQLite::Statement& statement, const ColumnValues& row);

QString text(const SQLite::Column& column);
std::optional<QString> optionalText(const SQLite::Column& column);

// "INSERT INTO table (a, b) VALUES (?, ?)" for the given columns; table and column names come
// from the program itself, never from input.
QString insertStatement(const QString& table, const ColumnValues& row);

} // namespace sql
