#include "printing/printer_persistence_service.h"

#include "shared/database/app_database.h"
#include "shared/database/sql_values.h"
#include "shared/time/clock.h"
#include "shared/time/time_text.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace {

PrinterSetupDevice printerFromRow(SQLite::Statement& row)
{
    const auto column = [&row](const char* name) { return row.getColumn(name); };
    const auto port = column("port");
    return PrinterSetupDevice::fromStorage(
        column("is_ble").isNull() ? false : column("is_ble").getInt64() == 1,
        sql::optionalText(column("name")).value_or(QStringLiteral("Saved printer")),
        port.isNull() ? PrinterSetupDevice::defaultPort : port.getInt(),
        sql::optionalText(column("product_id")), sql::optionalText(column("address")),
        sql::optionalText(column("type")).value_or(QStringLiteral("usb")),
        sql::optionalText(column("vendor_id")));
}

QVariant nullable(const std::optional<QString>& text)
{
    return text ? QVariant(*text) : QVariant();
}

} // namespace

PrinterPersistenceService::PrinterPersistenceService(std::shared_ptr<AppDatabase> database,
                                                     std::shared_ptr<const Clock> clock)
    : _database(std::move(database))
    , _clock(std::move(clock))
{
}

std::optional<PrinterSetupDevice> PrinterPersistenceService::getSelectedPrinter()
{
    const std::optional<QString> key = _database->getAppSetting(selectedPrinterKey);
    if (!key || key->trimmed().isEmpty()) {
        return std::nullopt;
    }
    SQLite::Statement query(_database->database(),
                            "SELECT name, type, address, vendor_id, product_id, is_ble, port "
                            "FROM printers WHERE address = ? LIMIT 1");
    sql::bind(query, 1, *key);
    if (!query.executeStep()) {
        return std::nullopt;
    }
    return printerFromRow(query);
}

void PrinterPersistenceService::saveSelectedPrinter(const PrinterSetupDevice& printer)
{
    const QString key = printer.storageAddress();
    SQLite::Database& db = _database->database();
    SQLite::Transaction transaction(db);
    db.exec("UPDATE printers SET is_connected = 0");
    SQLite::Statement insert(db, "INSERT OR REPLACE INTO printers (address, name, type, vendor_id, "
                                 "product_id, is_ble, port, is_connected, updated_at) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?)");
    sql::bindAll(insert, QVariantList{key, printer.name, printerKindText(printer.type),
                                      nullable(printer.vendorId), nullable(printer.productId),
                                      printer.isBle ? 1 : 0, printer.port,
                                      timetext::localIso(_clock->now())});
    insert.exec();
    SQLite::Statement selection(db,
                                "INSERT OR REPLACE INTO app_settings (key, value) VALUES (?, ?)");
    sql::bindAll(selection, QVariantList{selectedPrinterKey, key});
    selection.exec();
    transaction.commit();
}

void PrinterPersistenceService::clearSelectedPrinter(const PrinterSetupDevice& printer)
{
    SQLite::Database& db = _database->database();
    SQLite::Transaction transaction(db);
    _markNotConnected(printer.storageAddress());
    SQLite::Statement forget(db, "DELETE FROM app_settings WHERE key = ?");
    sql::bind(forget, 1, selectedPrinterKey);
    forget.exec();
    transaction.commit();
}

void PrinterPersistenceService::markPrinterDisconnected(const PrinterSetupDevice& printer)
{
    _markNotConnected(printer.storageAddress());
}

void PrinterPersistenceService::_markNotConnected(const QString& storageAddress)
{
    SQLite::Statement update(
        _database->database(),
        "UPDATE printers SET is_connected = 0, updated_at = ? WHERE address = ?");
    sql::bindAll(update, QVariantList{timetext::localIso(_clock->now()), storageAddress});
    update.exec();
}
