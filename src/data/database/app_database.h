#pragma once

#include "data/database/database_open_error.h"
#include "data/database/lost_rows.h"
#include "shared/time/clock.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PreparedStatements;

namespace SQLite {
class Database;
}

// Owns the program's one SQLite connection: opens the file, creates, checks, upgrades, repairs and
// configures the schema, and keeps the key/value settings store. Data access is synchronous and
// throws SQLite::Exception on failure; callers decide what becomes of an error.
class AppDatabase {
public:
    static constexpr int schemaVersion = 6;

    // The clock stamps rows that the upgrade fills in and names the copy written before it.
    AppDatabase(QString databaseFileName, QString databasesFolder,
                std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>());
    ~AppDatabase();
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;

    // Opens the database now (start-up waits for this). Throws DatabaseOpenError.
    void init();

    // The open connection; opened on the first request. Throws DatabaseOpenError.
    SQLite::Database& database();
    // The connection's statements that are kept compiled; opens the connection like database().
    PreparedStatements& statements();

    // The folder joined with the file name.
    QString filePath() const;

    // After an open whose upgrade or repair could not keep every row: what was not kept, how many
    // rows, and where the copy of the file as it was is kept. To be shown to the shop owner once.
    std::optional<QString> lostRowsNotice() const;

    // Settings store.
    std::optional<QString> getAppSetting(const QString& key);
    void saveAppSetting(const QString& key, const QString& value);
    // All entries in one transaction, in the given order: all stored, or none.
    void saveAppSettings(const QList<std::pair<QString, QString>>& values);

private:
    // The upgrade and repair rebuild tables with the same operations that create a new file.
    friend class SchemaUpgrade;

    std::unique_ptr<SQLite::Database> _openDatabase();
    // The error that ends a failed open: the file's path, the stage and the reason.
    DatabaseOpenError _openFailure(const std::exception& error, DatabaseProblem problem,
                                   int fileVersion = 0) const;
    // A file written by a newer version is used as it is, never changed: only when it has every
    // table and column this version reads and writes. Throws DatabaseOpenError otherwise.
    void _requireUsableNewerFile(SQLite::Database& db, int version);
    // A file that reads as new although it holds more than a new file does (a foreign log
    // replayed over it, say) is refused instead of getting an empty shop over its data.
    void _refuseHiddenData(SQLite::Database& db);
    // Writes (or finds) the copy of the file kept beside it before the schema is changed.
    // Throws when the copy cannot be written.
    void _writeBackupCopy(SQLite::Database& db);
    // Brings a file that lacks a table or column up to the current schema in one transaction of
    // its own. Returns whether the tables were rebuilt (then nothing else is left to do).
    bool _repairSchema(SQLite::Database& db, const QString& reason);

    // The open callbacks, in the order the opening runs them.
    void _onConfigure(SQLite::Database& db);
    void _onCreate(SQLite::Database& db);
    void _onUpgrade(SQLite::Database& db, int oldVersion, int newVersion);
    void _onOpen(SQLite::Database& db);

    // Schema. Every operation is safe to repeat on a file that already has what it creates.
    void _createCoreSchema(SQLite::Database& db);
    void _createCategoriesTable(SQLite::Database& db, std::string_view table);
    void _createProductsTable(SQLite::Database& db, std::string_view categoriesTable,
                              std::string_view table);
    void _createSaleOrdersTable(SQLite::Database& db, std::string_view table);
    void _createSaleItemsTable(SQLite::Database& db, std::string_view ordersTable,
                               std::string_view productsTable, std::string_view table);
    void _createSummaryTables(SQLite::Database& db);
    void _ensureSettingsTable(SQLite::Database& db);
    void _ensurePrintersTable(SQLite::Database& db);
    void _createIndexes(SQLite::Database& db);
    void _ensureSaleTaxColumns(SQLite::Database& db);
    // The payment columns, on the orders table or on the one that replaces it in a rebuild.
    void _addSalePaymentColumns(SQLite::Database& db, std::string_view table);
    // Returns whether a column was added.
    bool _ensureDailySummaryTaxColumns(SQLite::Database& db);
    // Why the schema lacks something the program depends on ("column products.is_active is
    // missing"), or nothing when it has every required table and column.
    std::optional<QString> _schemaNeedsV4Repair(SQLite::Database& db);
    struct RequiredTable {
        std::string name;
        std::vector<std::string> columns;
    };
    struct DefinedTables {
        // The tables the repair rebuilds.
        std::vector<RequiredTable> rebuilt;
        // The printers and settings, which an ordinary open makes sure of.
        std::vector<RequiredTable> ordinary;
    };
    // Every table and column as this version defines them.
    const DefinedTables& _definedTables();
    // Why one of the tables lacks something, or nothing when each has all its columns.
    std::optional<QString> _firstMissing(SQLite::Database& db,
                                         const std::vector<RequiredTable>& tables);

    // Schema inspection. Table names always come from the program, never from outside input.
    // SQLite matches names without regard to ASCII case, so column names are held lower-cased.
    using ColumnNames = std::set<std::string, std::less<>>;
    bool _tableExists(SQLite::Database& db, std::string_view table);
    ColumnNames _columnNames(SQLite::Database& db, std::string_view table);
    // Skips a table that does not exist: the repair check reports it instead.
    // Returns whether the column was added.
    bool _addColumnIfMissing(SQLite::Database& db, std::string_view table, std::string_view column,
                             std::string_view definition);

    void _seedDefaultSettings(SQLite::Database& db);

    QString _databaseFileName;
    QString _databasesFolder;
    std::shared_ptr<const Clock> _clock;
    std::unique_ptr<SQLite::Database> _database;
    // After the connection, so that its statements are finalized before it closes.
    std::unique_ptr<PreparedStatements> _statements;
    // The copy made (or found) before this open changed the file; empty when none was needed.
    QString _copyPath;
    QList<LostRows> _lostRows;
};
