/*
 * Reads a whole CSV file into memory and turns read and format failures into TransferError. It
 * then checks each record with ProductRowReader and matches it against an index built from the
 * active products and categories. Matched rows update a product, unmatched rows add one, and
 * unknown categories are created on the way. Each failed row goes into the report with its line.
 * All writes happen in one immediate transaction, which is committed only when the run is not a
 * dry run.
 */
#include "features/data_transfer/domain/product_import.h"

#include "data/helper/catalogue_transfer_helper.h"
#include "features/data_transfer/domain/catalogue_index.h"
#include "features/data_transfer/domain/product_row_reader.h"
#include "shared/format/csv_document.h"

#include <QFile>

#include <SQLiteCpp/Transaction.h>

namespace {

QByteArray readWhole(const QString& filePath)
{
    QFile file(filePath);
    // A file that cannot be opened stops the import before any parsing, and the message carries
    // Qt's own reason.
    if (!file.open(QIODevice::ReadOnly)) {
        throw TransferError(
            QStringLiteral("Cannot read %1: %2").arg(filePath, file.errorString()).toStdString());
    }
    return file.readAll();
}

CsvDocument parseCsv(const QString& filePath)
{
    try {
        return CsvDocument::parse(readWhole(filePath));
    } catch (const CsvFormatError& error) {
        throw TransferError(QStringLiteral("%1 is not a valid CSV file: %2")
                                .arg(filePath, QString::fromUtf8(error.what()))
                                .toStdString());
    }
}

} // namespace

ProductImport::ProductImport(SQLite::Database& database, const Clock& clock)
    : _database(database)
    , _clock(clock)
{
}

ImportReport ProductImport::run(const QString& filePath, bool dryRun,
                                const TransferProgress& progress)
{
    const CsvDocument document = parseCsv(filePath);
    if (document.header().isEmpty()) {
        throw TransferError(QStringLiteral("%1 is empty").arg(filePath).toStdString());
    }
    // The reader is built, and can throw on a missing or doubled column, before the write lock is
    // taken, so a bad header never holds up the database.
    const ProductRowReader reader(document.header(), document.separator());

    // Taking the write lock first: a sale rung up meanwhile waits instead of failing the import
    // half way.
    SQLite::Transaction transaction(_database, SQLite::TransactionBehavior::IMMEDIATE);
    CatalogueTransferHelper catalogue(_database, _clock);
    CatalogueIndex index(catalogue.activeProducts(), catalogue.categories());
    ImportReport report;
    report.dryRun = dryRun;
    ProgressSteps steps(progress, document.records().size());
    qint64 done = 0;
    for (const CsvRecord& record : document.records()) {
        // Progress is reported before each record with the count done so far. A stop request
        // throws TransferCancelled here, and leaving run without commit lets the transaction roll
        // back.
        steps.reached(done++);
        const std::variant<CatalogueRow, QString> checked = reader.read(record);
        if (const auto* reason = std::get_if<QString>(&checked)) {
            report.skipped.append({record.line, *reason});
            continue;
        }
        const CatalogueRow& row = std::get<CatalogueRow>(checked);
        const QStringList matches = index.matches(row);
        // A row matching several products is skipped rather than changing one of them at random;
        // the reason speaks of the barcode when the row has one, else of the name.
        if (matches.size() > 1) {
            report.skipped.append(
                {record.line, row.barcode.isEmpty()
                                  ? QStringLiteral("%1 products have this name").arg(matches.size())
                                  : QStringLiteral("%1 products have this barcode").arg(matches.size())});
            continue;
        }
        // A category made for an earlier row is found again here, so a file naming one new
        // category on many rows adds it and counts it once.
        std::optional<QString> categoryId = index.categoryId(row.category);
        if (!categoryId) {
            categoryId = catalogue.addCategory(row.category);
            index.rememberCategory(*categoryId, row.category);
            ++report.categoriesAdded;
        }
        if (matches.isEmpty()) {
            index.rememberProduct(catalogue.addProduct(row, *categoryId), row);
            ++report.added;
        } else {
            catalogue.updateProduct(matches.first(), row, *categoryId);
            index.rememberProduct(matches.first(), row);
            ++report.updated;
        }
    }
    steps.reached(done);
    // A dry run still performed every write, so its counts are real; skipping commit lets the
    // transaction's destructor roll them back.
    if (!dryRun) {
        transaction.commit();
    }
    return report;
}
