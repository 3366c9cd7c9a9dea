#include "data/database/app_database.h"

#include "data/database/before_change_copy.h"
#include "data/database/database_logging.h"
#include "data/database/integrity_check.h"
#include "data/database/prepared_statements.h"
#include "data/database/schema_upgrade.h"
#include "data/settings/setting_list.h"
#include "shared/time/time_text.h"

#include <QDir>
#include <QFileInfo>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <array>
#include <vector>

namespace {

struct ColumnDefinition {
    std::string_view name;
    std::string_view definition;
};

// Columns that printers tables written by earlier versions may lack.
constexpr std::array<ColumnDefinition, 11> laterPrinterColumns{{
    {"type", "TEXT NOT NULL DEFAULT 'usb'"},
    {"vendor_id", "TEXT"},
    {"product_id", "TEXT"},
    {"is_ble", "INTEGER NOT NULL DEFAULT 0"},
    {"port", "INTEGER NOT NULL DEFAULT 9100"},
    {"updated_at", "TEXT"},
    // The index on it would otherwise fail on every open.
    {"is_connected", "INTEGER NOT NULL DEFAULT 0"},
    // 1 for a printer the user added by hand; NULL elsewhere, so older versions still write rows.
    {"added_by_hand", "INTEGER"},
    // The printer's paper (58 or 80 mm) and how it prints text outside ASCII ('image' or
    // 'utf8'); NULL means 80 mm and images.
    {"paper_width", "INTEGER"},
    {"non_ascii_text", "TEXT"},
    // The pin (2 or 5) of the cash drawer on the printer's drawer port; NULL means none.
    {"cash_drawer", "INTEGER"},
}};

// Orders written before tax existed gain these with tax_details_known 0, which tells the
// summaries not to trust their subtotal and tax.
constexpr std::array<ColumnDefinition, 5> saleTaxColumns{{
    {"subtotal", "REAL NOT NULL DEFAULT 0 CHECK (subtotal >= 0)"},
    {"tax_enabled", "INTEGER NOT NULL DEFAULT 0 CHECK (tax_enabled IN (0, 1))"},
    {"tax_percentage", "REAL NOT NULL DEFAULT 0 CHECK (tax_percentage >= 0)"},
    {"tax_amount", "REAL NOT NULL DEFAULT 0 CHECK (tax_amount >= 0)"},
    {"tax_details_known", "INTEGER NOT NULL DEFAULT 0 CHECK (tax_details_known IN (0, 1))"},
}};

// How each order was paid; NULL where the counter did not ask, and the amounts NULL unless cash.
constexpr std::array<ColumnDefinition, 3> salePaymentColumns{{
    {"payment_method", "TEXT CHECK (payment_method IN ('cash', 'upi', 'card', 'other'))"},
    {"amount_received", "REAL CHECK (amount_received >= 0)"},
    {"change_given", "REAL CHECK (change_given >= 0)"},
}};

constexpr std::array<ColumnDefinition, 2> dailySummaryTaxColumns{{
    {"total_subtotal", "REAL NOT NULL DEFAULT 0"},
    {"total_tax", "REAL NOT NULL DEFAULT 0"},
}};

constexpr std::array<std::string_view, 12> indexStatements{{
    "CREATE INDEX IF NOT EXISTS idx_products_active_name "
    "ON products(is_active, name COLLATE NOCASE)",
    "CREATE INDEX IF NOT EXISTS idx_products_active_category_name "
    "ON products(is_active, category_id, name COLLATE NOCASE)",
    "CREATE INDEX IF NOT EXISTS idx_products_barcode ON products(barcode)",
    "CREATE INDEX IF NOT EXISTS idx_sale_orders_business_date ON sale_orders(business_date)",
    "CREATE INDEX IF NOT EXISTS idx_sale_orders_created_epoch "
    "ON sale_orders(created_at_epoch_ms DESC)",
    "CREATE INDEX IF NOT EXISTS idx_sale_orders_order_number ON sale_orders(order_number DESC)",
    "CREATE INDEX IF NOT EXISTS idx_sale_items_order_id ON sale_items(order_id)",
    "CREATE INDEX IF NOT EXISTS idx_sale_items_business_product "
    "ON sale_items(business_date, product_id)",
    "CREATE INDEX IF NOT EXISTS idx_product_sales_daily_date_qty "
    "ON product_sales_daily_summary(business_date, qty_sold DESC)",
    "CREATE INDEX IF NOT EXISTS idx_product_sales_daily_product_date "
    "ON product_sales_daily_summary(product_key, business_date)",
    // Covers the range reports' reading of the product summary, so a year's report reads the
    // index alone instead of looking up every row in the table.
    "CREATE INDEX IF NOT EXISTS idx_product_sales_daily_date_product_totals "
    "ON product_sales_daily_summary(business_date, product_key, product_name_snapshot, qty_sold, "
    "total_sales)",
    "CREATE INDEX IF NOT EXISTS idx_printers_connected ON printers(is_connected)",
}};

constexpr auto replaceSettingSql = "INSERT OR REPLACE INTO app_settings (key, value) VALUES (?, ?)";

// An SQL identifier in double quotes, with any double quote inside doubled.
std::string quoted(std::string_view identifier)
{
    std::string text = "\"";
    for (const char character : identifier) {
        if (character == '"') {
            text += '"';
        }
        text += character;
    }
    return text + '"';
}

std::string asciiLower(std::string text)
{
    for (char& character : text) {
        if (character >= 'A' && character <= 'Z') {
            character = static_cast<char>(character - 'A' + 'a');
        }
    }
    return text;
}

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void checkpointOnClose(SQLite::Database& db, bool checkpoint)
{
    sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpoint ? 0 : 1,
                      nullptr);
}

int userVersion(SQLite::Database& db) { return db.execAndGet("PRAGMA user_version").getInt(); }

void writeSetting(SQLite::Statement& insert, const QString& key, const QString& value)
{
    insert.bind(1, key.toStdString());
    insert.bind(2, value.toStdString());
    insert.exec();
    insert.reset();
}

// Runs one stage of the open, so that its failure says which stage failed.
// SQLite's result code is kept, so the shop owner can be told what went wrong.
template <typename Stage> void explainFailure(const QString& stage, Stage&& run)
{
    const auto explained = [&stage](const std::exception& error) {
        return QStringLiteral("%1 failed: %2")
            .arg(stage, QString::fromUtf8(error.what()))
            .toStdString();
    };
    try {
        run();
    } catch (const SQLite::Exception& error) {
        throw SQLite::Exception(explained(error), error.getErrorCode());
    } catch (const std::exception& error) {
        throw std::runtime_error(explained(error));
    }
}

} // namespace

AppDatabase::AppDatabase(QString databaseFileName, QString databasesFolder,
                         std::shared_ptr<const Clock> clock)
    : _databaseFileName(std::move(databaseFileName))
    , _databasesFolder(std::move(databasesFolder))
    , _clock(std::move(clock))
{
}

AppDatabase::~AppDatabase() = default;

void AppDatabase::init() { database(); }

SQLite::Database& AppDatabase::database()
{
    if (!_database) {
        _database = _openDatabase();
        _statements = std::make_unique<PreparedStatements>(*_database);
    }
    return *_database;
}

PreparedStatements& AppDatabase::statements()
{
    database();
    return *_statements;
}

std::optional<QString> AppDatabase::lostRowsNotice() const
{
    if (_lostRows.isEmpty()) {
        return std::nullopt;
    }
    return ::lostRowsNotice(_lostRows, _copyPath);
}

QString AppDatabase::filePath() const { return QDir(_databasesFolder).filePath(_databaseFileName); }

std::unique_ptr<SQLite::Database> AppDatabase::_openDatabase()
{
    const QString path = filePath();
    _copyPath.clear();
    _lostRows.clear();
    try {
        // Leaving this block by an exception destroys the connection, which closes it.
        auto db = std::make_unique<SQLite::Database>(path.toStdString(),
                                                     SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Until the file is accepted, closing the connection must not copy a write-ahead log
        // found beside it into the file: that log may belong to another database.
        checkpointOnClose(*db, false);
        _onConfigure(*db);
        // The first statement that reads the file: a file that is not a database fails here,
        // before anything is written to it.
        const int versionFound = userVersion(*db);
        if (versionFound > schemaVersion) {
            _requireUsableNewerFile(*db, versionFound);
        } else {
            if (versionFound == 0) {
                _refuseHiddenData(*db);
            }
            if (versionFound != schemaVersion) {
                if (versionFound >= 1) {
                    // The copy reads the whole file, which it cannot do inside the write
                    // transaction.
                    _writeBackupCopy(*db);
                }
                SQLite::Transaction transaction(*db, SQLite::TransactionBehavior::EXCLUSIVE);
                // Read again under the lock: the first read was only a cheap check.
                const int version = userVersion(*db);
                if (version == 0) {
                    qCDebug(lcDatabase) << "creating schema version" << schemaVersion << "in"
                                        << path;
                    _onCreate(*db);
                } else if (version < schemaVersion) {
                    _onUpgrade(*db, version, schemaVersion);
                }
                db->exec("PRAGMA user_version = " + std::to_string(schemaVersion));
                transaction.commit();
            }
            _onOpen(*db);
        }
        // Only a file this program opens is switched to its journal: a refused file keeps its own.
        db->execAndGet("PRAGMA journal_mode = WAL");
        checkpointOnClose(*db, true);
        qCDebug(lcDatabase) << "opened" << path;
        if (const auto notice = lostRowsNotice()) {
            qCWarning(lcDatabase).noquote() << *notice;
        }
        return db;
    } catch (const DatabaseOpenError& refusal) {
        throw _openFailure(refusal, refusal.problem(), refusal.fileVersion());
    } catch (const SQLite::Exception& error) {
        throw _openFailure(error, DatabaseOpenError::problemOfSqliteCode(error.getErrorCode()));
    } catch (const std::exception& error) {
        throw _openFailure(error, DatabaseProblem::other);
    }
}

DatabaseOpenError AppDatabase::_openFailure(const std::exception& error, DatabaseProblem problem,
                                            int fileVersion) const
{
    const QString message =
        QStringLiteral("%1: %2").arg(filePath(), QString::fromUtf8(error.what()));
    qCDebug(lcDatabase) << "open failed:" << message;
    return DatabaseOpenError(message, problem, fileVersion, _copyPath);
}

void AppDatabase::_refuseHiddenData(SQLite::Database& db)
{
    // A new database is an empty file, or its first page alone when an earlier start stopped
    // before creating the schema.
    const qint64 bytesOnDisk = QFileInfo(filePath()).size();
    if (bytesOnDisk > db.execAndGet("PRAGMA page_size").getInt64()) {
        throw DatabaseOpenError(
            QStringLiteral("the file holds %1 bytes but reads as a new database; the "
                           "write-ahead log beside it (%2-wal) may belong to another database")
                .arg(bytesOnDisk)
                .arg(filePath()),
            DatabaseProblem::hiddenData);
    }
}

void AppDatabase::_requireUsableNewerFile(SQLite::Database& db, int version)
{
    auto missing = _schemaNeedsV4Repair(db);
    if (!missing) {
        missing = _firstMissing(db, _definedTables().ordinary);
    }
    if (missing) {
        throw DatabaseOpenError(
            QStringLiteral("the file was written by a newer version of the program (schema "
                           "version %1) and this version cannot use it: %2")
                .arg(version)
                .arg(*missing),
            DatabaseProblem::newerVersion, version);
    }
    qCDebug(lcDatabase) << "using a file of the newer schema version" << version
                        << "without changing its schema";
}

void AppDatabase::_onConfigure(SQLite::Database& db)
{
    db.exec("PRAGMA foreign_keys = ON");
    // The write-ahead log is switched on at the end of the open, once the file is accepted. With
    // WAL, NORMAL may lose the last commits on a power cut; a till must not lose a sale
    // whose bill was already printed.
    db.exec("PRAGMA synchronous = FULL");
    // The damage check after start reads the file on a connection of its own; a lock it holds
    // for a moment must make a sale wait, not fail.
    db.setBusyTimeout(integritycheck::lockWaitMs);
}

void AppDatabase::_onCreate(SQLite::Database& db)
{
    _createCoreSchema(db);
    _ensurePrintersTable(db);
    _ensureSettingsTable(db);
    _createIndexes(db);
    _seedDefaultSettings(db);
}

void AppDatabase::_onUpgrade(SQLite::Database& db, int oldVersion, int newVersion)
{
    // Runs inside the open's transaction: a failure rolls it back and the file keeps its old
    // version and every row.
    explainFailure(
        QStringLiteral("upgrading from schema version %1 to %2").arg(oldVersion).arg(newVersion),
        [&] {
            SchemaUpgrade upgrade(*this, db, *_clock);
            upgrade.upgradeFrom(oldVersion);
            _lostRows = upgrade.lostRows();
        });
}

void AppDatabase::_onOpen(SQLite::Database& db)
{
    db.exec("PRAGMA foreign_keys = ON");
    if (const auto missing = _schemaNeedsV4Repair(db); missing && _repairSchema(db, *missing)) {
        return;
    }
    // One transaction: when a step fails, the file keeps none of the steps before it.
    SQLite::Transaction transaction(db, SQLite::TransactionBehavior::EXCLUSIVE);
    _ensurePrintersTable(db);
    _ensureSettingsTable(db);
    _ensureSaleTaxColumns(db);
    _createSummaryTables(db);
    _ensureDailySummaryTaxColumns(db);
    _createIndexes(db);
    _seedDefaultSettings(db);
    transaction.commit();
}

bool AppDatabase::_repairSchema(SQLite::Database& db, const QString& reason)
{
    qCDebug(lcDatabase) << "the schema needs repair:" << reason;
    _writeBackupCopy(db);
    bool rebuilt = false;
    explainFailure(QStringLiteral("repairing the schema (%1)").arg(reason), [&] {
        // One transaction of its own: an interrupted repair leaves the old tables as they were.
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::EXCLUSIVE);
        // Missing tax columns are all that many files lack; anything more needs the rebuild.
        _ensureSaleTaxColumns(db);
        const bool summaryColumnsAdded = _ensureDailySummaryTaxColumns(db);
        rebuilt = _schemaNeedsV4Repair(db).has_value();
        SchemaUpgrade upgrade(*this, db, *_clock);
        if (rebuilt) {
            upgrade.repair();
        } else if (summaryColumnsAdded) {
            // The added columns hold 0 for every day that had sales.
            upgrade.recomputeSummaries();
        }
        transaction.commit();
        _lostRows = upgrade.lostRows();
    });
    return rebuilt;
}

void AppDatabase::_writeBackupCopy(SQLite::Database& db)
{
    // No colons: the name must be valid on Windows too.
    const QString stamp = timetext::localIso(_clock->now()).left(19).remove(QLatin1Char(':'));
    const QString stem = filePath() + QStringLiteral(".before-upgrade-") + stamp;
    explainFailure(
        QStringLiteral("writing a copy of the database before changing it (%1)").arg(stem),
        [&] { _copyPath = beforechangecopy::write(db, filePath(), stem); });
}

void AppDatabase::_createCoreSchema(SQLite::Database& db)
{
    _createCategoriesTable(db, "categories");
    _createProductsTable(db, "categories", "products");
    _createSaleOrdersTable(db, "sale_orders");
    _createSaleItemsTable(db, "sale_orders", "products", "sale_items");
    _createSummaryTables(db);
}

void AppDatabase::_createCategoriesTable(SQLite::Database& db, std::string_view table)
{
    db.exec("CREATE TABLE IF NOT EXISTS " + quoted(table) + R"( (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL COLLATE NOCASE UNIQUE,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    sync_version INTEGER NOT NULL DEFAULT 0
))");
}

void AppDatabase::_createProductsTable(SQLite::Database& db, std::string_view categoriesTable,
                                       std::string_view table)
{
    db.exec("CREATE TABLE IF NOT EXISTS " + quoted(table) + R"( (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    price REAL NOT NULL DEFAULT 0 CHECK (price >= 0),
    category_id TEXT NOT NULL,
    barcode TEXT,
    stock INTEGER NOT NULL DEFAULT 0 CHECK (stock >= 0),
    qty INTEGER NOT NULL DEFAULT 1 CHECK (qty > 0),
    icon_code_point INTEGER NOT NULL DEFAULT 57779,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    is_active INTEGER NOT NULL DEFAULT 1 CHECK (is_active IN (0, 1)),
    sync_version INTEGER NOT NULL DEFAULT 0,
    FOREIGN KEY (category_id) REFERENCES )" +
            quoted(categoriesTable) + R"( (id) ON UPDATE CASCADE ON DELETE RESTRICT
))");
}

void AppDatabase::_createSaleOrdersTable(SQLite::Database& db, std::string_view table)
{
    db.exec("CREATE TABLE IF NOT EXISTS " + quoted(table) + R"( (
    id TEXT PRIMARY KEY,
    order_number INTEGER NOT NULL UNIQUE,
    total_amount REAL NOT NULL DEFAULT 0 CHECK (total_amount >= 0),
    subtotal REAL NOT NULL DEFAULT 0 CHECK (subtotal >= 0),
    tax_enabled INTEGER NOT NULL DEFAULT 0 CHECK (tax_enabled IN (0, 1)),
    tax_percentage REAL NOT NULL DEFAULT 0 CHECK (tax_percentage >= 0),
    tax_amount REAL NOT NULL DEFAULT 0 CHECK (tax_amount >= 0),
    tax_details_known INTEGER NOT NULL DEFAULT 0 CHECK (tax_details_known IN (0, 1)),
    total_items INTEGER NOT NULL DEFAULT 0 CHECK (total_items >= 0),
    business_date TEXT NOT NULL,
    created_at TEXT NOT NULL,
    created_at_epoch_ms INTEGER NOT NULL,
    updated_at TEXT NOT NULL,
    sync_version INTEGER NOT NULL DEFAULT 0
))");
}

void AppDatabase::_createSaleItemsTable(SQLite::Database& db, std::string_view ordersTable,
                                        std::string_view productsTable, std::string_view table)
{
    db.exec("CREATE TABLE IF NOT EXISTS " + quoted(table) + R"( (
    id TEXT PRIMARY KEY,
    order_id TEXT NOT NULL,
    product_id TEXT,
    product_name_snapshot TEXT NOT NULL,
    barcode_snapshot TEXT,
    category_id_snapshot TEXT,
    category_name_snapshot TEXT,
    qty INTEGER NOT NULL CHECK (qty > 0),
    unit_price REAL NOT NULL CHECK (unit_price >= 0),
    line_total REAL NOT NULL CHECK (line_total >= 0),
    business_date TEXT NOT NULL,
    created_at TEXT NOT NULL,
    FOREIGN KEY (order_id) REFERENCES )" +
            quoted(ordersTable) + R"( (id) ON DELETE CASCADE,
    FOREIGN KEY (product_id) REFERENCES )" +
            quoted(productsTable) + R"( (id) ON DELETE SET NULL
))");
}

void AppDatabase::_createSummaryTables(SQLite::Database& db)
{
    db.exec(R"(CREATE TABLE IF NOT EXISTS daily_sales_summary (
    business_date TEXT PRIMARY KEY,
    order_count INTEGER NOT NULL DEFAULT 0,
    total_revenue REAL NOT NULL DEFAULT 0,
    total_subtotal REAL NOT NULL DEFAULT 0,
    total_tax REAL NOT NULL DEFAULT 0,
    total_items INTEGER NOT NULL DEFAULT 0,
    updated_at TEXT NOT NULL
))");
    db.exec(R"(CREATE TABLE IF NOT EXISTS product_sales_daily_summary (
    business_date TEXT NOT NULL,
    product_key TEXT NOT NULL,
    product_id TEXT,
    product_name_snapshot TEXT NOT NULL,
    category_id_snapshot TEXT,
    category_name_snapshot TEXT,
    qty_sold INTEGER NOT NULL DEFAULT 0,
    total_sales REAL NOT NULL DEFAULT 0,
    updated_at TEXT NOT NULL,
    PRIMARY KEY (business_date, product_key, product_name_snapshot)
))");
}

void AppDatabase::_ensureSettingsTable(SQLite::Database& db)
{
    db.exec("CREATE TABLE IF NOT EXISTS app_settings (key TEXT PRIMARY KEY, value TEXT)");
}

void AppDatabase::_ensurePrintersTable(SQLite::Database& db)
{
    db.exec(R"(CREATE TABLE IF NOT EXISTS printers (
    address TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    type TEXT NOT NULL DEFAULT 'usb',
    vendor_id TEXT,
    product_id TEXT,
    is_ble INTEGER NOT NULL DEFAULT 0,
    port INTEGER NOT NULL DEFAULT 9100,
    is_connected INTEGER NOT NULL DEFAULT 0,
    updated_at TEXT
))");
    for (const auto& column : laterPrinterColumns) {
        _addColumnIfMissing(db, "printers", column.name, column.definition);
    }
}

void AppDatabase::_createIndexes(SQLite::Database& db)
{
    for (const std::string_view statement : indexStatements) {
        db.exec(std::string(statement));
    }
}

void AppDatabase::_ensureSaleTaxColumns(SQLite::Database& db)
{
    for (const auto& column : saleTaxColumns) {
        _addColumnIfMissing(db, "sale_orders", column.name, column.definition);
    }
    _addSalePaymentColumns(db, "sale_orders");
}

void AppDatabase::_addSalePaymentColumns(SQLite::Database& db, std::string_view table)
{
    for (const auto& column : salePaymentColumns) {
        _addColumnIfMissing(db, table, column.name, column.definition);
    }
}

bool AppDatabase::_ensureDailySummaryTaxColumns(SQLite::Database& db)
{
    bool added = false;
    for (const auto& column : dailySummaryTaxColumns) {
        added |= _addColumnIfMissing(db, "daily_sales_summary", column.name, column.definition);
    }
    return added;
}

std::optional<QString> AppDatabase::_schemaNeedsV4Repair(SQLite::Database& db)
{
    return _firstMissing(db, _definedTables().rebuilt);
}

const AppDatabase::DefinedTables& AppDatabase::_definedTables()
{
    // The program reads or writes every column it defines, so each one is required; reading them
    // from the definitions keeps the check in step with them. Tables in the order they are made.
    static const DefinedTables tables = [this] {
        SQLite::Database definitions(":memory:", SQLite::OPEN_READWRITE);
        _createCoreSchema(definitions);
        _ensurePrintersTable(definitions);
        _ensureSettingsTable(definitions);
        DefinedTables defined;
        SQLite::Statement query(definitions, R"(
            SELECT m.name, c.name FROM sqlite_master m, pragma_table_info(m.name) c
            WHERE m.type = 'table' ORDER BY m.rowid, c.cid)");
        while (query.executeStep()) {
            const std::string table = query.getColumn(0).getString();
            auto& group = table == "printers" || table == "app_settings" ? defined.ordinary
                                                                          : defined.rebuilt;
            if (group.empty() || group.back().name != table) {
                group.push_back({table, {}});
            }
            group.back().columns.push_back(query.getColumn(1).getString());
        }
        return defined;
    }();
    return tables;
}

std::optional<QString> AppDatabase::_firstMissing(SQLite::Database& db,
                                                  const std::vector<RequiredTable>& tables)
{
    for (const auto& table : tables) {
        if (!_tableExists(db, table.name)) {
            return QStringLiteral("table %1 is missing").arg(toQString(table.name));
        }
        const ColumnNames columns = _columnNames(db, table.name);
        for (const std::string& column : table.columns) {
            if (!columns.contains(column)) {
                return QStringLiteral("column %1.%2 is missing")
                    .arg(toQString(table.name), toQString(column));
            }
        }
    }
    return std::nullopt;
}

bool AppDatabase::_tableExists(SQLite::Database& db, std::string_view table)
{
    // SQLite resolves "products" to a table named "Products" too.
    SQLite::Statement query(db, "SELECT name FROM sqlite_master WHERE type = 'table' "
                                "AND name = ? COLLATE NOCASE LIMIT 1");
    query.bind(1, std::string(table));
    return query.executeStep();
}

AppDatabase::ColumnNames AppDatabase::_columnNames(SQLite::Database& db, std::string_view table)
{
    SQLite::Statement query(db, "PRAGMA table_info(" + quoted(table) + ")");
    ColumnNames names;
    while (query.executeStep()) {
        names.insert(asciiLower(query.getColumn("name").getString()));
    }
    return names;
}

bool AppDatabase::_addColumnIfMissing(SQLite::Database& db, std::string_view table,
                                      std::string_view column, std::string_view definition)
{
    if (!_tableExists(db, table) ||
        _columnNames(db, table).contains(asciiLower(std::string(column)))) {
        return false;
    }
    db.exec("ALTER TABLE " + quoted(table) + " ADD COLUMN " + quoted(column) + " " +
            std::string(definition));
    return true;
}

void AppDatabase::_seedDefaultSettings(SQLite::Database& db)
{
    SQLite::Statement insert(db, "INSERT OR IGNORE INTO app_settings (key, value) VALUES (?, ?)");
    for (const auto& [key, value] : setting::seeded) {
        writeSetting(insert, key, value);
    }
}

std::optional<QString> AppDatabase::getAppSetting(const QString& key)
{
    SQLite::Statement query(database(), "SELECT value FROM app_settings WHERE key = ? LIMIT 1");
    query.bind(1, key.toStdString());
    if (!query.executeStep() || query.getColumn(0).isNull()) {
        return std::nullopt;
    }
    return QString::fromStdString(query.getColumn(0).getString());
}

void AppDatabase::saveAppSetting(const QString& key, const QString& value)
{
    SQLite::Statement insert(database(), replaceSettingSql);
    writeSetting(insert, key, value);
}

void AppDatabase::saveAppSettings(const QList<std::pair<QString, QString>>& values)
{
    SQLite::Database& db = database();
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(db, replaceSettingSql);
    for (const auto& [key, value] : values) {
        writeSetting(insert, key, value);
    }
    transaction.commit();
}
