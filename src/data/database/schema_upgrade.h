#pragma once

#include "data/database/app_database.h"
#include "data/database/lost_rows.h"

#include <QList>
#include <QString>

#include <set>
#include <string>
#include <string_view>

class Clock;

namespace SQLite {
class Database;
}

// Turns the tables of a file written by an earlier version of the program, or of a file that lost
// a table or a column, into the current schema without losing its catalogue or its sales. Every
// copy is built from the columns the old table actually has, with a fallback for each one it
// lacks, and the two summary tables are rebuilt from the orders and their lines.
//
// Works inside a transaction the caller holds, so that a failure leaves the old tables as they
// were.
class SchemaUpgrade {
public:
    SchemaUpgrade(AppDatabase& schema, SQLite::Database& db, const Clock& clock);

    // A file of schema version 1 to 5.
    void upgradeFrom(int oldVersion);
    // A file of the current version that lacks a table or a column the program depends on.
    void repair();
    // Rebuilds both summaries from the orders and their lines.
    void recomputeSummaries();

    // What the upgrade or repair could not carry over, by kind.
    const QList<LostRows>& lostRows() const { return _lostRows; }

private:
    using ColumnNames = AppDatabase::ColumnNames;

    // Rebuilds categories, products, orders and lines as the current tables, then the summaries,
    // indexes and default settings.
    void _migrateToV4();
    void _dropMigrationTables();
    void _copyCategoriesToV4();
    // Older files kept the category's name on the product.
    void _copyProductCategoriesToV4();
    bool _tableHasRows(std::string_view table);
    void _ensureFallbackCategory();
    void _copyProductsToV4();
    void _copySaleOrdersToV4();
    void _copySaleItemsToV4();
    // Drops an old core table once its rows are in the new one. A table that still holds rows
    // no copy read stops the rebuild: dropping it would lose them.
    void _dropCopiedTable(std::string_view table);
    // Copies an old core table with one INSERT ... SELECT, and notes the rows it could not keep.
    void _copyRows(std::string_view table, const char* lostRowsAre, const std::string& insert);
    void _noteLost(const char* what, qint64 count);
    // Day figures that held sales for a day without any order left: a rebuild cannot keep them.
    void _noteLostSummaryDays();
    void _dropSummaryTables();
    // Replays every order and line in the order they were written, so each sum adds the same
    // amounts in the same order as recording the sales did.
    void _rebuildSalesSummaries();

    // "alias.name" when the old table has the column, otherwise the fallback expression.
    static std::string _column(const ColumnNames& columns, std::string_view name,
                               std::string_view fallback, std::string_view alias);
    // An SQL text literal.
    static std::string _sqlQuote(const QString& text);
    // The current instant as a local time-stamp literal, read afresh by each copy.
    std::string _now() const;

    AppDatabase& _schema;
    // The old core tables whose rows a copy has read.
    std::set<std::string, std::less<>> _copiedTables;
    QList<LostRows> _lostRows;
    SQLite::Database& _db;
    const Clock& _clock;
};
