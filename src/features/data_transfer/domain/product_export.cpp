/*
 * Writes the active products to a CSV file: a header row, then one row per product, with progress
 * counted against the number of active products. The file appears under its name only when
 * committed after the last row.
 */
#include "features/data_transfer/domain/product_export.h"

#include "data/helper/product_export_helper.h"
#include "features/data_transfer/domain/csv_export_file.h"
#include "shared/format/number_text.h"

ProductExport::ProductExport(SQLite::Database& database)
    : _database(database)
{
}

qint64 ProductExport::run(const QString& filePath, const TransferProgress& progress)
{
    ProductExportHelper catalogue(_database);
    ProgressSteps steps(progress, catalogue.activeProductCount());
    CsvExportFile file(filePath);
    file.write({QStringLiteral("name"), QStringLiteral("price"), QStringLiteral("category"),
                QStringLiteral("stock"), QStringLiteral("barcode")});
    qint64 written = 0;
    catalogue.forEachActiveProduct([&](const CatalogueRow& row) {
        // The count is reported before each row, so for three products the steps see 0, 1 and 2,
        // then 3 after the loop.
        steps.reached(written);
        file.write({row.name, numbertext::shortest(row.price), row.category,
                    QString::number(row.stock.value_or(0)), row.barcode});
        ++written;
    });
    steps.reached(written);
    file.commit();
    return written;
}
