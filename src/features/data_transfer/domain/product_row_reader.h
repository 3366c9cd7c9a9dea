#pragma once

#include "shared/format/csv_document.h"
#include "shared/models/catalogue_row.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// Reads the rows of a catalogue file by its header: the columns name, price and category must be
// there, stock and barcode may be; letter case and order do not matter, other columns are
// ignored. Each row is checked against the catalogue's rules.
class ProductRowReader {
public:
    // Throws TransferError when a needed column is missing or a column appears twice.
    ProductRowReader(const QStringList& header, char separator);

    // The row, or why it cannot go into the catalogue.
    std::variant<CatalogueRow, QString> read(const CsvRecord& record) const;

private:
    QString _field(const CsvRecord& record, std::optional<qsizetype> column) const;
    std::variant<double, QString> _readPrice(const QString& text) const;

    char _separator;
    qsizetype _columnCount = 0;
    qsizetype _nameColumn = 0;
    qsizetype _priceColumn = 0;
    qsizetype _categoryColumn = 0;
    std::optional<qsizetype> _stockColumn;
    std::optional<qsizetype> _barcodeColumn;
};
