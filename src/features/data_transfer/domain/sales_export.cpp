/*
 * Rejects a reversed date range and turns both ends into business-date text. It then streams every
 * sold line in the range from SalesExportHelper into a CsvExportFile, one row per line under an
 * eleven-column header. The line count, asked for first, gives the progress total. The file is
 * committed only after the last line and the final progress check.
 */
#include "features/data_transfer/domain/sales_export.h"

#include "data/helper/sales_export_helper.h"
#include "features/data_transfer/domain/csv_export_file.h"
#include "shared/time/time_text.h"

#include <array>
#include <optional>

namespace {

// Always two decimals, so 3.5 becomes "3.50"; the digits and point fit in Latin-1.
QByteArray money(double amount) { return QString::number(amount, 'f', 2).toLatin1(); }

} // namespace

SalesExport::SalesExport(SQLite::Database& database)
    : _database(database)
{
}

qint64 SalesExport::run(const QString& filePath, QDate from, QDate to,
                        const TransferProgress& progress)
{
    // Checked before the helper or the file is touched, so a reversed range creates nothing.
    if (from > to) {
        throw TransferError("The first date is after the last one");
    }
    const QString fromDate = timetext::businessDate(from);
    const QString toDate = timetext::businessDate(to);
    SalesExportHelper sales(_database);
    ProgressSteps steps(progress, sales.lineCount(fromDate, toDate));
    CsvExportFile file(filePath);
    file.write({QStringLiteral("order number"), QStringLiteral("date"), QStringLiteral("time"),
                QStringLiteral("product"), QStringLiteral("category"), QStringLiteral("quantity"),
                QStringLiteral("unit price"), QStringLiteral("line total"),
                QStringLiteral("order subtotal"), QStringLiteral("order tax"),
                QStringLiteral("order total")});
    // The order's own fields repeat on each of its lines: they are formatted once per order.
    std::array<QByteArray, 11> record;
    // Starts empty, so the first line always fills the order fields. Grouping lines by order only
    // saves formatting, since the fields are reassigned whenever the number changes.
    std::optional<qint64> orderOnRecord;
    qint64 written = 0;
    sales.forEachLine(fromDate, toDate, [&](const SoldLine& line) {
        steps.reached(written);
        if (line.orderNumber != orderOnRecord) {
            orderOnRecord = line.orderNumber;
            record[0] = QByteArray::number(line.orderNumber);
            record[1] = line.businessDate.toUtf8();
            // Stored times read "2025-03-07T14:05:09.123": the time is the seconds' part.
            record[2] = line.createdAt.mid(11, 8).toUtf8();
            record[8] = money(line.orderSubtotal);
            record[9] = money(line.orderTax);
            record[10] = money(line.orderTotal);
        }
        record[3] = line.product.toUtf8();
        record[4] = line.category.toUtf8();
        record[5] = QByteArray::number(line.quantity);
        record[6] = money(line.unitPrice);
        record[7] = money(line.lineTotal);
        file.writeUtf8(record);
        ++written;
    });
    steps.reached(written);
    file.commit();
    return written;
}
