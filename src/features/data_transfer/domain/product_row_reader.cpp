/*
 * Finds the name, price and category columns of a header, and optionally stock and barcode,
 * comparing trimmed names regardless of case. It then turns each CSV record into a CatalogueRow or
 * a one-line reason. Column positions are fixed once in the constructor, so read only indexes into
 * the record. The checks run in a set order, and the first one that fails gives the reason.
 */
#include "features/data_transfer/domain/product_row_reader.h"

#include "features/data_transfer/domain/transfer_progress.h"
#include "features/products/domain/product_rules.h"
#include "shared/format/number_text.h"

namespace {

std::optional<qsizetype> columnOf(const QStringList& header, const QString& name)
{
    std::optional<qsizetype> found;
    for (qsizetype index = 0; index < header.size(); ++index) {
        if (header.at(index).trimmed().compare(name, Qt::CaseInsensitive) != 0) {
            continue;
        }
        // A second match throws even for an optional column: with both " Stock" and "stock" in the
        // header, the stock value would be ambiguous.
        if (found) {
            throw TransferError(
                QStringLiteral("The header names the column \"%1\" twice").arg(name).toStdString());
        }
        found = index;
    }
    return found;
}

qsizetype requiredColumnOf(const QStringList& header, const QString& name)
{
    const std::optional<qsizetype> column = columnOf(header, name);
    if (!column) {
        throw TransferError(
            QStringLiteral("The header has no \"%1\" column").arg(name).toStdString());
    }
    return *column;
}

} // namespace

ProductRowReader::ProductRowReader(const QStringList& header, char separator)
    : _separator(separator)
    , _columnCount(header.size())
    , _nameColumn(requiredColumnOf(header, QStringLiteral("name")))
    , _priceColumn(requiredColumnOf(header, QStringLiteral("price")))
    , _categoryColumn(requiredColumnOf(header, QStringLiteral("category")))
    , _stockColumn(columnOf(header, QStringLiteral("stock")))
    , _barcodeColumn(columnOf(header, QStringLiteral("barcode")))
{
}

QString ProductRowReader::_field(const CsvRecord& record, std::optional<qsizetype> column) const
{
    // read has already checked the field count against the header, so an index taken from the
    // header is in range; an absent optional column reads as empty.
    return column ? record.fields.at(*column).trimmed() : QString();
}

std::variant<double, QString> ProductRowReader::_readPrice(const QString& text) const
{
    QString decimal = text;
    // Where the semicolon separates fields, the comma is the decimal mark.
    if (_separator == ';' && !decimal.contains(QLatin1Char('.'))) {
        decimal.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    const std::optional<double> price = numbertext::parseFinite(decimal);
    if (!price) {
        return QStringLiteral("price \"%1\" is not a number").arg(text);
    }
    // The upper bound is tested first, so a too-large price gets its own reason; any other value
    // that fails the range rule gets the "above 0" one.
    if (*price > productrules::largestPrice) {
        return QStringLiteral("price must be at most 1000000000");
    }
    if (!productrules::isPriceInRange(*price)) {
        return QStringLiteral("price must be above 0");
    }
    return *price;
}

std::variant<CatalogueRow, QString> ProductRowReader::read(const CsvRecord& record) const
{
    if (record.fields.size() != _columnCount) {
        return QStringLiteral("%1 fields where the header has %2")
            .arg(record.fields.size())
            .arg(_columnCount);
    }
    CatalogueRow row;
    row.name = _field(record, _nameColumn);
    if (row.name.isEmpty()) {
        return QStringLiteral("name is empty");
    }
    const std::variant<double, QString> price = _readPrice(_field(record, _priceColumn));
    if (const auto* reason = std::get_if<QString>(&price)) {
        return *reason;
    }
    row.price = std::get<double>(price);
    row.category = _field(record, _categoryColumn);
    if (row.category.isEmpty()) {
        return QStringLiteral("category is empty");
    }
    const QString stock = _field(record, _stockColumn);
    if (!stock.isEmpty()) {
        bool whole = false;
        // toLongLong fails on "2.5" or "two", which then give the reason; "-3" parses but is
        // refused by the sign check. An empty field leaves stock unset.
        row.stock = stock.toLongLong(&whole);
        if (!whole || *row.stock < 0) {
            return QStringLiteral("stock \"%1\" is not a whole number of 0 or more").arg(stock);
        }
    }
    row.barcode = _field(record, _barcodeColumn);
    return row;
}
