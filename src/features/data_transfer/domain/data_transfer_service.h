#pragma once

#include "features/data_transfer/domain/data_transfer_repository.h"

#include <QObject>

#include <atomic>
#include <memory>

class Clock;
class TransferFileChooser;

// Runs each import or export on a thread of its own with a connection of its own to the
// database file, so a 10 000-row import never freezes the window; progress comes back to the
// window's thread. One piece of work at a time.
class DataTransferService final : public DataTransferRepository {
public:
    using FileChooserSource = std::function<std::shared_ptr<TransferFileChooser>()>;

    DataTransferService(FileChooserSource files, QString databasePath,
                        std::shared_ptr<const Clock> clock);
    ~DataTransferService() override;

    QCoro::Task<std::optional<ResponseResult<TransferOutcome>>> run(
        TransferRequest request, ProgressShown onProgress) override;
    void cancel() override;

private:
    QCoro::Task<std::optional<QString>> _chooseFile(TransferRequest request);

    FileChooserSource _files;
    QString _databasePath;
    std::shared_ptr<const Clock> _clock;
    // Progress is handed to the window's thread through this object; progress still queued when
    // the service goes is dropped with it.
    std::unique_ptr<QObject> _progressContext;
    std::shared_ptr<std::atomic_bool> _cancelRequested;
};
