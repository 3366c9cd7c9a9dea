/*
 * Stores printers as rows of the printers table keyed by their storage address, and the selection
 * as an app setting holding that same address. Rows are read back through printerFromRow, which
 * fills defaults for NULL columns, and written through _replaceRow. Methods that change more than
 * one thing open a SQLiteCpp transaction and commit only at the end, so an exception thrown before
 * the commit rolls the whole change back.
 */
#include "printing/printer_persistence_service.h"

#include "shared/database/app_database.h"
#include "shared/result/business_rule_error.h"
#include "shared/database/sql_values.h"
#include "shared/time/clock.h"
#include "shared/time/time_text.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace {

// The trailing space lets callers append a WHERE clause directly.
constexpr const char* printerColumns =
    "SELECT name, type, address, vendor_id, product_id, is_ble, port FROM printers ";

PrinterSetupDevice printerFromRow(SQLite::Statement& row)
{
    const auto column = [&row](const char* name) { return row.getColumn(name); };
    const auto port = column("port");
    // NULL columns get defaults: is_ble becomes false, name "Saved printer", port defaultPort and
    // type "usb". is_ble counts as true only when it holds exactly 1.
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
    // An empty optional binds as SQL NULL rather than as an empty string.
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
    // A missing or whitespace-only setting means nothing is selected. A key whose row has been
    // deleted also yields nothing, through _storedPrinterAt.
    if (!key || key->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return _storedPrinterAt(*key);
}

void PrinterPersistenceService::saveSelectedPrinter(const PrinterSetupDevice& printer)
{
    const QString key = printer.storageAddress();
    SQLite::Database& db = _database->database();
    SQLite::Transaction transaction(db);
    // Clearing every row first leaves the newly selected printer as the only one marked connected.
    db.exec("UPDATE printers SET is_connected = 0");
    _replaceRow(printer, true, false);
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
    // The setting is deleted whatever address it holds, not only when it names this printer.
    _markNotConnected(printer.storageAddress());
    _forgetSelection();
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

QList<PrinterSetupDevice> PrinterPersistenceService::getAddedPrinters()
{
    SQLite::Statement query(_database->database(),
                            std::string(printerColumns) + "WHERE added_by_hand = 1 ORDER BY rowid");
    QList<PrinterSetupDevice> printers;
    while (query.executeStep()) {
        printers << printerFromRow(query);
    }
    return printers;
}

void PrinterPersistenceService::saveAddedPrinter(const PrinterSetupDevice& printer)
{
    const QString key = printer.storageAddress();
    SQLite::Database& db = _database->database();
    SQLite::Transaction transaction(db);
    const std::optional<PrinterSetupDevice> stored = _storedPrinterAt(key);
    // When the same printer is already stored at this address, only the flag is set. Its name,
    // connection state and timestamp stay as stored.
    if (stored && stored->id() == printer.id()) {
        SQLite::Statement mark(db, "UPDATE printers SET added_by_hand = 1 WHERE address = ?");
        sql::bind(mark, 1, key);
        mark.exec();
    } else {
        // Another printer stored at this address is overwritten unless it is the selected one. In
        // that case the throw leaves the transaction uncommitted, so nothing changes.
        if (stored && _isSelectedKey(key)) {
            throw BusinessRuleError(
                QStringLiteral("the selected printer %1 already uses this address")
                    .arg(stored->id()));
        }
        // The new row is stored as not connected and added by hand.
        _replaceRow(printer, false, true);
    }
    transaction.commit();
}

void PrinterPersistenceService::removeAddedPrinter(const PrinterSetupDevice& printer)
{
    const QString key = printer.storageAddress();
    SQLite::Database& db = _database->database();
    SQLite::Transaction transaction(db);
    const std::optional<PrinterSetupDevice> stored = _storedPrinterAt(key);
    // Nothing changes when a different printer, or none, is stored at this address. Otherwise the
    // whole row is deleted, not just its added_by_hand flag.
    if (stored && stored->id() == printer.id()) {
        SQLite::Statement remove(db, "DELETE FROM printers WHERE address = ?");
        sql::bind(remove, 1, key);
        remove.exec();
        if (_isSelectedKey(key)) {
            _forgetSelection();
        }
    }
    transaction.commit();
}

std::optional<PrinterSetupDevice>
PrinterPersistenceService::_storedPrinterAt(const QString& storageAddress)
{
    SQLite::Statement query(_database->database(),
                            std::string(printerColumns) + "WHERE address = ? LIMIT 1");
    sql::bind(query, 1, storageAddress);
    if (!query.executeStep()) {
        return std::nullopt;
    }
    return printerFromRow(query);
}

bool PrinterPersistenceService::_isSelectedKey(const QString& storageAddress)
{
    // A missing setting compares unequal to any address, so the result is false.
    return _database->getAppSetting(selectedPrinterKey) == storageAddress;
}

void PrinterPersistenceService::_replaceRow(const PrinterSetupDevice& printer, bool connected,
                                            bool addedByHand)
{
    const QString key = printer.storageAddress();
    const QString type = printerKindText(printer.type);
    // INSERT OR REPLACE swaps the whole row for this address. When addedByHand is false the flag
    // binds as NULL, and COALESCE takes the flag of the stored row with the same address, type and
    // port. A stored row with another type or port therefore leaves NULL, which getAddedPrinters
    // does not list.
    SQLite::Statement insert(
        _database->database(),
        "INSERT OR REPLACE INTO printers (address, name, type, vendor_id, product_id, is_ble, "
        "port, is_connected, updated_at, added_by_hand) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "COALESCE(?, (SELECT added_by_hand FROM printers "
        "WHERE address = ? AND type = ? AND port = ?)))");
    // The address, type and port are bound twice: once as column values and once for the
    // subquery's match.
    sql::bindAll(insert, QVariantList{key, printer.name, type, nullable(printer.vendorId),
                                      nullable(printer.productId), printer.isBle ? 1 : 0,
                                      printer.port, connected ? 1 : 0,
                                      timetext::localIso(_clock->now()),
                                      addedByHand ? QVariant(1) : QVariant(), key, type,
                                      printer.port});
    insert.exec();
}

void PrinterPersistenceService::_forgetSelection()
{
    SQLite::Statement forget(_database->database(), "DELETE FROM app_settings WHERE key = ?");
    sql::bind(forget, 1, selectedPrinterKey);
    forget.exec();
}
