/*
 * Stores printers in the `printers` table, one row per storage address, and the selection as the
 * address held in the selected-printer app setting. Rows are read through one shared column list
 * and decoded by printerFromRow and formatFromRow, which turn nulls and unknown values into
 * defaults. Writes that touch more than one row or the setting run inside a SQLite transaction, so
 * a throw before commit() rolls every step back. _replaceRow is the only insert; it carries the
 * earlier row's added-by-hand mark and ticket format over when address, type and port match.
 */
#include "printing/storage/printer_persistence_service.h"

#include "data/database/app_database.h"
#include "data/database/sql_values.h"
#include "data/settings/setting_list.h"
#include "shared/result/business_rule_error.h"
#include "shared/time/clock.h"
#include "shared/time/time_text.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace {

// Ends in a space so a WHERE clause can be appended directly; every query built on it decodes with
// printerFromRow.
constexpr const char* printerColumns =
    "SELECT name, type, address, vendor_id, product_id, is_ble, port FROM printers ";

PrinterSetupDevice printerFromRow(SQLite::Statement& row)
{
    const auto column = [&row](const char* name) { return row.getColumn(name); };
    const auto port = column("port");
    // A null is_ble reads as false, and any value other than 1 also counts as not BLE; a missing
    // name, port or type falls back to "Saved printer", the device's default port and "usb".
    return PrinterSetupDevice::fromStorage(
        column("is_ble").isNull() ? false : column("is_ble").getInt64() == 1,
        sql::optionalText(column("name")).value_or(QStringLiteral("Saved printer")),
        port.isNull() ? PrinterSetupDevice::defaultPort : port.getInt(),
        sql::optionalText(column("product_id")), sql::optionalText(column("address")),
        sql::optionalText(column("type")).value_or(QStringLiteral("usb")),
        sql::optionalText(column("vendor_id")));
}

constexpr const char* utf8Text = "utf8";
constexpr const char* imageText = "image";

// Decodes leniently: paper 58 gives mm58 and anything else, null included, gives mm80; only the
// exact text "utf8" gives utf8; drawer pins 2 and 5 map to their drawers, and any other value, or
// a non-integer read as 0, gives none.
TicketFormat formatFromRow(SQLite::Statement& row)
{
    const auto paper = row.getColumn("paper_width");
    const auto text = row.getColumn("non_ascii_text");
    const auto drawer = row.getColumn("cash_drawer");
    const auto drawerPin = drawer.isInteger() ? drawer.getInt64() : 0;
    return TicketFormat{
        .paper = paper.isInteger() && paper.getInt64() == 58 ? PaperWidth::mm58 : PaperWidth::mm80,
        .nonAsciiText = !text.isNull() && text.getString() == utf8Text ? NonAsciiText::utf8
                                                                       : NonAsciiText::image,
        .drawer = drawerPin == 2   ? CashDrawer::pin2
                  : drawerPin == 5 ? CashDrawer::pin5
                                   : CashDrawer::none,
    };
}

// A printer without a drawer stores SQL null, which formatFromRow reads back as none.
QVariant drawerPinOf(CashDrawer drawer)
{
    switch (drawer) {
    case CashDrawer::pin2:
        return 2;
    case CashDrawer::pin5:
        return 5;
    case CashDrawer::none:
        break;
    }
    return {};
}

// An absent optional binds as SQL null, not as an empty string.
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
    // Both a missing setting and a blank one, whitespace included, mean nothing is selected; a key
    // whose row is gone also yields none through _storedPrinterAt.
    const std::optional<QString> key = _database->getAppSetting(setting::selectedPrinterAddress.key);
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
    // Clears every row's connected flag first, so after this call the new row is the only one that
    // saveSelectedPrinter left marked connected.
    db.exec("UPDATE printers SET is_connected = 0");
    // Passing false for addedByHand binds null, so COALESCE keeps the earlier row's mark instead
    // of clearing a printer the user added by hand.
    _replaceRow(printer, true, false);
    _database->saveAppSetting(setting::selectedPrinterAddress.key, key);
    transaction.commit();
}

void PrinterPersistenceService::clearSelectedPrinter(const PrinterSetupDevice& printer)
{
    SQLite::Database& db = _database->database();
    SQLite::Transaction transaction(db);
    // Updates by address only, without checking the stored row's id; an address with no row
    // changes nothing.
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
    // Also stamps updated_at with the clock's local time, so a disconnect counts as a change to
    // the row.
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
    // The same printer already stored: only its mark is set, so its connected flag and ticket
    // format stay untouched.
    if (stored && stored->id() == printer.id()) {
        SQLite::Statement mark(db, "UPDATE printers SET added_by_hand = 1 WHERE address = ?");
        sql::bind(mark, 1, key);
        mark.exec();
    } else {
        // A different printer at this address: replacing it is refused only when that address is
        // the selected one; the throw leaves the transaction uncommitted, so nothing is written.
        if (stored && _isSelectedKey(key)) {
            throw BusinessRuleError(
                QStringLiteral("the selected printer %1 already uses this address")
                    .arg(stored->id()));
        }
        // Stored as not connected; its format columns survive only when the replaced row had the
        // same address, type and port.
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
    // A row holding another printer at the same address is left alone, and the empty transaction
    // just commits.
    if (stored && stored->id() == printer.id()) {
        SQLite::Statement remove(db, "DELETE FROM printers WHERE address = ?");
        sql::bind(remove, 1, key);
        remove.exec();
        // The selection is forgotten only after the row is deleted, so no setting can be left
        // pointing at a removed printer.
        if (_isSelectedKey(key)) {
            _forgetSelection();
        }
    }
    transaction.commit();
}

TicketFormat PrinterPersistenceService::getTicketFormat(const PrinterSetupDevice& printer)
{
    // One query reads both the identity columns, to check the row holds this printer, and the
    // format columns, so the check and the decode see the same row.
    SQLite::Statement query(_database->database(),
                            "SELECT name, type, address, vendor_id, product_id, is_ble, port, "
                            "paper_width, non_ascii_text, cash_drawer FROM printers WHERE address = ? LIMIT 1");
    sql::bind(query, 1, printer.storageAddress());
    // No row, or a row whose printer has another id, falls back to TicketFormat's defaults instead
    // of another printer's choices.
    if (!query.executeStep() || printerFromRow(query).id() != printer.id()) {
        return TicketFormat{};
    }
    return formatFromRow(query);
}

void PrinterPersistenceService::saveTicketFormat(const PrinterSetupDevice& printer,
                                                 TicketFormat format)
{
    const QString key = printer.storageAddress();
    SQLite::Database& db = _database->database();
    SQLite::Transaction transaction(db);
    const std::optional<PrinterSetupDevice> stored = _storedPrinterAt(key);
    if (!stored || stored->id() != printer.id()) {
        throw BusinessRuleError(QStringLiteral("the printer %1 is not stored").arg(printer.id()));
    }
    SQLite::Statement update(
        db, "UPDATE printers SET paper_width = ?, non_ascii_text = ?, cash_drawer = ? "
            "WHERE address = ?");
    // Values mirror formatFromRow: 58 or 80 for paper, "utf8" or "image" for text, 2, 5 or null
    // for the drawer.
    sql::bindAll(update,
                 QVariantList{format.paper == PaperWidth::mm58 ? 58 : 80,
                              QString::fromLatin1(
                                  format.nonAsciiText == NonAsciiText::utf8 ? utf8Text : imageText),
                              drawerPinOf(format.drawer), key});
    update.exec();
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
    // A missing setting compares unequal to any address, so it never counts as selected.
    return _database->getAppSetting(setting::selectedPrinterAddress.key) == storageAddress;
}

void PrinterPersistenceService::_replaceRow(const PrinterSetupDevice& printer, bool connected,
                                            bool addedByHand)
{
    const QString key = printer.storageAddress();
    const QString type = printerKindText(printer.type);
    // The same printer's earlier row, whose choices the new row keeps.
    const std::string earlier = " FROM printers WHERE address = ?1 AND type = ?2 AND port = ?3)";
    SQLite::Statement insert(
        _database->database(),
        "INSERT OR REPLACE INTO printers (address, type, port, name, vendor_id, product_id, "
        "is_ble, is_connected, updated_at, added_by_hand, paper_width, non_ascii_text, "
        "cash_drawer) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, COALESCE(?10, (SELECT added_by_hand" +
            earlier + "), (SELECT paper_width" + earlier + ", (SELECT non_ascii_text" + earlier +
            ", (SELECT cash_drawer" + earlier + ")");
    // Values bind in order to ?1 to ?10; a null ?10 lets COALESCE take the earlier added_by_hand,
    // and when no matching earlier row exists that column stays null.
    sql::bindAll(insert,
                 QVariantList{key, type, printer.port, printer.name, nullable(printer.vendorId),
                              nullable(printer.productId), printer.isBle ? 1 : 0, connected ? 1 : 0,
                              timetext::localIso(_clock->now()),
                              addedByHand ? QVariant(1) : QVariant()});
    insert.exec();
}

void PrinterPersistenceService::_forgetSelection()
{
    // Deletes the setting row outright; getSelectedPrinter treats a missing setting the same as a
    // blank one.
    SQLite::Statement forget(_database->database(), "DELETE FROM app_settings WHERE key = ?");
    sql::bind(forget, 1, setting::selectedPrinterAddress.key);
    forget.exec();
}
