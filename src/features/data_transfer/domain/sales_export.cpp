#include "features/data_transfer/domain/sales_export.h"

#include "data/helper/sales_export_helper.h"
#include "features/data_transfer/domain/csv_export_file.h"
#include "shared/time/time_text.h"

namespace {

QString money(double amount) { return QString::number(amount, 'f', 2); }

} // namespace

SalesExport::SalesExport(SQLite::Database& database)
    : _database(database)
{
}

qint64 SalesExport::run(const QString& filePath, QDate from, QDate to,
                        const TransferProgress& progress)
{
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
    qint64 written = 0;
    sales.forEachLine(fromDate, toDate, [&](const SoldLine& line) {
        steps.reached(written);
        // Stored times read "2025-03-07T14:05:09.123": the time is the seconds' part.
        file.write({QString::number(line.orderNumber), line.businessDate, line.createdAt.mid(11, 8),
                    line.product, line.category, QString::number(line.quantity),
                    money(line.unitPrice), money(line.lineTotal), money(line.orderSubtotal),
                    money(line.orderTax), money(line.orderTotal)});
        ++written;
    });
    steps.reached(written);
    file.commit();
    return written;
}
