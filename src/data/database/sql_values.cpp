/*
 * Implements the sql helpers. bind picks one of SQLite's NULL, INTEGER, REAL or TEXT bindings from
 * a QVariant's type, and both bindAll overloads pass each element to it at 1-based indexes. text
 * and optionalText read a column's UTF-8 bytes into a QString, and insertStatement builds the
 * INSERT text whose placeholders bindAll then fills in the same order.
 */
#include "data/database/sql_values.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include <QStringList>

namespace sql {

void bind(SQLite::Statement& statement, int index, const QVariant& value)
{
    // This is checked before the type, so an empty QVariant, as updateProduct passes for a missing
    // stock, binds NULL whatever type it was meant to hold.
    if (value.isNull()) {
        statement.bind(index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        statement.bind(index, static_cast<int64_t>(value.toLongLong()));
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        statement.bind(index, value.toDouble());
        return;
    default:
        // Any other type goes through toString, so it is stored as its text form.
        statement.bind(index, value.toString().toStdString());
        return;
    }
}

void bindAll(SQLite::Statement& statement, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) {
        bind(statement, i + 1, values.at(i));
    }
}

void bindAll(SQLite::Statement& statement, const ColumnValues& row)
{
    for (int i = 0; i < row.size(); ++i) {
        // Only the values are bound here; insertStatement lists the same pairs' column names in
        // the same order, so placeholder i + 1 lines up with the i-th column.
        bind(statement, i + 1, row.at(i).second);
    }
}

QString text(const SQLite::Column& column)
{
    // The length is asked after the text, as SQLite requires, so embedded NULs survive.
    const char* data = column.getText();
    return QString::fromUtf8(data, column.getBytes());
}

std::optional<QString> optionalText(const SQLite::Column& column)
{
    // NULL is told apart here, because text alone reads a NULL column as empty text.
    if (column.isNull()) {
        return std::nullopt;
    }
    return text(column);
}

QString insertStatement(const QString& table, const ColumnValues& row)
{
    QStringList columns;
    QStringList placeholders;
    for (const auto& [column, value] : row) {
        columns << column;
        // For a row of name and price on products this yields "INSERT INTO products (name, price)
        // VALUES (?, ?)".
        placeholders << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
}

} // namespace sql
