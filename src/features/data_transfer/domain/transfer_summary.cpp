/*
 * Builds the TransferOutcome shown after each kind of transfer from its counts or paths, choosing
 * singular or plural words and showing paths with the platform's separators.
 */
#include "features/data_transfer/domain/transfer_summary.h"

#include <QDir>

namespace transfersummary {

namespace {

QString counted(qint64 count, const QString& one, const QString& many)
{
    // Only a count of exactly 1 takes the singular: 0 gives "0 rows", 1 gives "1 row".
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

} // namespace

TransferOutcome ofImport(const ImportReport& report)
{
    // Added and updated rows are counted together; categoriesAdded does not appear in the text.
    const qint64 imported = report.added + report.updated;
    TransferOutcome outcome;
    outcome.summary = counted(imported, QStringLiteral("product"), QStringLiteral("products")) +
                      (report.dryRun ? QStringLiteral(" would be imported") : QStringLiteral(" imported"));
    // With nothing skipped the summary ends after the count, for example "1 product would be
    // imported" for a one-row dry run, and details stay empty.
    if (!report.skipped.isEmpty()) {
        outcome.summary += QStringLiteral(", %1 skipped: see details")
                               .arg(counted(report.skipped.size(), QStringLiteral("row"),
                                            QStringLiteral("rows")));
    }
    for (const SkippedRow& row : report.skipped) {
        outcome.details << QStringLiteral("line %1: %2").arg(row.line).arg(row.reason);
    }
    return outcome;
}

TransferOutcome ofSalesExport(qint64 lines)
{
    return {counted(lines, QStringLiteral("sale line"), QStringLiteral("sale lines")) +
                QStringLiteral(" exported"),
            {}};
}

TransferOutcome ofProductExport(qint64 products)
{
    return {counted(products, QStringLiteral("product"), QStringLiteral("products")) +
                QStringLiteral(" exported"),
            {}};
}

TransferOutcome ofBackup(const QString& path)
{
    return {QStringLiteral("Backup saved to %1").arg(QDir::toNativeSeparators(path)), {}};
}

TransferOutcome ofRestoreCheck(const QString& path)
{
    // checkedBackup keeps the path as given; only the summary text uses native separators.
    return {.summary = QStringLiteral("%1 can be restored").arg(QDir::toNativeSeparators(path)),
            .checkedBackup = path};
}

TransferOutcome ofStagedRestore()
{
    return {.summary = QStringLiteral("Tillora closes now and restores the backup when it starts "
                                      "again"),
            .restartNeeded = true};
}

} // namespace transfersummary
