#pragma once

#include "features/data_transfer/domain/product_import.h"
#include "features/data_transfer/domain/transfer_request.h"

// The words the screen and the command line use for what an import or export did.
namespace transfersummary {

// "812 products imported, 3 rows skipped: see details", or for a dry run "812 products would be
// imported, 3 rows skipped: see details", with the skipped rows as "line 4: price must be above 0".
TransferOutcome ofImport(const ImportReport& report);
// "1200 sale lines exported", "812 products exported".
TransferOutcome ofSalesExport(qint64 lines);
TransferOutcome ofProductExport(qint64 products);
// "Backup saved to /home/shop/tillora-backup-2025-03-01.db".
TransferOutcome ofBackup(const QString& path);
// "/home/shop/tillora-backup-2025-03-01.db can be restored", naming the checked file.
TransferOutcome ofRestoreCheck(const QString& path);
// "Tillora closes now and restores the backup when it starts again", needing that start.
TransferOutcome ofStagedRestore();

inline const QString cancelled = QStringLiteral("Cancelled: nothing was written");

} // namespace transfersummary
