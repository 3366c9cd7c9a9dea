/*
 * Carries out one transfer request. run takes the file from the request or from a dialog, then
 * calls perform on a new thread and awaits its end without blocking the caller's thread. perform
 * routes by kind: restore steps work in the database's folder, and every other kind opens its own
 * connection for the export, import or backup code. Progress is posted back through
 * _progressContext, and the value it returns tells the worker whether to continue. A cancel raises
 * TransferCancelled, which is reported as a success carrying the cancelled summary.
 */
#include "features/data_transfer/domain/data_transfer_service.h"

#include "data/database/database_copy.h"
#include "data/database/database_restore.h"
#include "data/database/pending_restore.h"
#include "data/database/worker_connection.h"
#include "features/data_transfer/domain/product_export.h"
#include "features/data_transfer/domain/product_import.h"
#include "features/data_transfer/domain/sales_export.h"
#include "features/data_transfer/domain/transfer_file_chooser.h"
#include "features/data_transfer/domain/transfer_summary.h"
#include "shared/time/clock.h"
#include "shared/time/time_text.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QThread>
#include <qcorothread.h>

#include <SQLiteCpp/Database.h>

Q_LOGGING_CATEGORY(lcDataTransfer, "tillora.transfer")

namespace {

using Kind = TransferRequest::Kind;

// A restore replaces the database only at the next start, in the data folder that holds it.
TransferOutcome performRestoreStep(Kind kind, const QString& filePath, const QString& databasePath,
                                   const std::shared_ptr<const Clock>& clock,
                                   const TransferProgress& progress)
{
    // For "/data/shop.db" the folder is "/data" and the file name is "shop.db".
    const QFileInfo database(databasePath);
    const QString folder = database.absolutePath();
    if (kind == Kind::checkRestore) {
        DatabaseRestore(folder, database.fileName(), clock).verify(filePath);
        // The check cannot stop midway; a cancel during it still keeps the question away.
        if (!progress(1, 1)) {
            throw TransferCancelled();
        }
        return transfersummary::ofRestoreCheck(filePath);
    }
    // stage is given a callback that reports progress and returns whether to go on; a false result
    // from stage is treated as a cancel.
    const bool staged =
        PendingRestore(folder, database.fileName(), clock).stage(filePath, [&progress] {
            return progress(1, 1);
        });
    if (!staged) {
        throw TransferCancelled();
    }
    return transfersummary::ofStagedRestore();
}

TransferOutcome perform(const TransferRequest& request, const QString& filePath,
                        const QString& databasePath, const std::shared_ptr<const Clock>& clock,
                        const TransferProgress& progress)
{
    if (request.kind == Kind::checkRestore || request.kind == Kind::stageRestore) {
        return performRestoreStep(request.kind, filePath, databasePath, clock, progress);
    }
    // Each run opens its own connection, which is released when `db` goes out of scope.
    const std::unique_ptr<SQLite::Database> db = openWorkerConnection(databasePath);
    switch (request.kind) {
    case Kind::exportSales:
        return transfersummary::ofSalesExport(
            SalesExport(*db).run(filePath, request.from, request.to, progress));
    case Kind::exportProducts:
        return transfersummary::ofProductExport(ProductExport(*db).run(filePath, progress));
    case Kind::importProducts:
    case Kind::previewImport:
        return transfersummary::ofImport(
            ProductImport(*db, *clock)
                .run(filePath, request.kind == Kind::previewImport, progress));
    case Kind::backUp: {
        DatabaseCopy copy(*db, filePath);
        // A cancel during the copy still leaves the chosen file as it was.
        if (!progress(1, 1)) {
            throw TransferCancelled();
        }
        // The file dialog has asked before replacing a file.
        copy.publishAs(filePath, true);
        return transfersummary::ofBackup(filePath);
    }
    case Kind::checkRestore:
    case Kind::stageRestore:
        break;
    }
    // Reached only for a kind outside the enumerators, or by the two restore kinds, which were
    // already routed above.
    throw TransferError("Unknown kind of transfer");
}

} // namespace

DataTransferService::DataTransferService(FileChooserSource files,
                                         QString databasePath, std::shared_ptr<const Clock> clock)
    : _files(std::move(files))
    , _databasePath(std::move(databasePath))
    , _clock(std::move(clock))
    , _progressContext(std::make_unique<QObject>())
    , _cancelRequested(std::make_shared<std::atomic_bool>(false))
{
}

DataTransferService::~DataTransferService() = default;

QCoro::Task<std::optional<QString>> DataTransferService::_chooseFile(TransferRequest request)
{
    // A file already in the request skips the dialog, as for the stageRestore request that follows
    // a confirmed check.
    if (!request.file.isEmpty()) {
        co_return request.file;
    }
    // A chooser is fetched anew for each call.
    const std::shared_ptr<TransferFileChooser> files = _files();
    if (request.kind == Kind::importProducts || request.kind == Kind::previewImport) {
        const QString title = QStringLiteral("Import products");
        std::optional<QString> chosen = co_await files->chooseFileToOpen(title);
        co_return chosen;
    }
    if (request.kind == Kind::checkRestore) {
        std::optional<QString> chosen =
            co_await files->chooseFileToOpen(QStringLiteral("Restore from backup"));
        co_return chosen;
    }
    if (request.kind == Kind::backUp) {
        const QString suggestedName = QStringLiteral("tillora-backup-%1.db")
                                          .arg(timetext::formatLocal(_clock->now(), "%Y-%m-%d"));
        std::optional<QString> chosen = co_await files->chooseFileToSave(
            QStringLiteral("Back up the shop's data"), suggestedName);
        co_return chosen;
    }
    const bool sales = request.kind == Kind::exportSales;
    const QString title = sales ? QStringLiteral("Export sales") : QStringLiteral("Export products");
    const QString suggestedName =
        sales ? QStringLiteral("sales-%1-to-%2.csv")
                    .arg(request.from.toString(Qt::ISODate), request.to.toString(Qt::ISODate))
              : QStringLiteral("products.csv");
    std::optional<QString> chosen = co_await files->chooseFileToSave(title, suggestedName);
    co_return chosen;
}

QCoro::Task<std::optional<ResponseResult<TransferOutcome>>> DataTransferService::run(
    TransferRequest request, ProgressShown onProgress)
{
    // A cancel while the file dialog is open counts too.
    auto cancelRequested = std::make_shared<std::atomic_bool>(false);
    // Each run gets its own flag. Replacing the shared pointer means a later cancel() sets only
    // the newest run's flag, while the captured copy keeps this run's flag alive.
    _cancelRequested = cancelRequested;
    const std::optional<QString> filePath = co_await _chooseFile(request);
    if (!filePath || cancelRequested->load()) {
        co_return std::nullopt;
    }
    // The result sits in shared storage so that the thread's lambda can write it and the coroutine
    // can read it after the thread ends.
    struct Work {
        std::optional<ResponseResult<TransferOutcome>> result;
    };
    auto work = std::make_shared<Work>();
    QObject* context = _progressContext.get();
    const TransferProgress progress = [context, onProgress, cancelRequested](qint64 done,
                                                                             qint64 total) {
        // The call is queued to the context's thread, so onProgress runs on the caller's thread
        // and not on the worker's.
        QMetaObject::invokeMethod(
            context, [onProgress, done, total] { onProgress(done, total); }, Qt::QueuedConnection);
        // Returning true tells the work to go on; once cancel() has set the flag, every later call
        // returns false.
        return !cancelRequested->load();
    };
    // Copies are taken so the thread never reads the service's members.
    const QString chosenPath = *filePath;
    const QString databasePath = _databasePath;
    const std::shared_ptr<const Clock> clock = _clock;
    QThread* thread = QThread::create([=] {
        try {
            work->result = ResponseResult<TransferOutcome>::success(
                perform(request, chosenPath, databasePath, clock, progress));
        } catch (const TransferCancelled&) {
            // A cancel counts as a success whose summary says it was cancelled and whose details
            // are empty.
            work->result = ResponseResult<TransferOutcome>::success({transfersummary::cancelled, {}});
        } catch (const std::exception& error) {
            qCDebug(lcDataTransfer) << "transfer failed:" << error.what();
            // Any other exception becomes a failure carrying its message.
            work->result = ResponseResult<TransferOutcome>::failure(QString::fromUtf8(error.what()));
        }
    });
    // The thread object deletes itself once it has finished.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    // The caller's thread stays free while this waits; `work` outlives the thread through the
    // shared pointer.
    co_await qCoro(thread).waitForFinished();
    co_return work->result;
}

// Sets the flag of the latest run; before any run, it sets the flag created in the constructor.
void DataTransferService::cancel() { _cancelRequested->store(true); }
