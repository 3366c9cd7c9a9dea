#pragma once

#include "features/data_transfer/domain/transfer_request.h"
#include "shared/result/response_result.h"

#include <QCoroTask>

#include <functional>
#include <optional>

// Imports and exports for the screen: asks for the file, then does the work without holding up
// the window.
class DataTransferRepository {
public:
    using ProgressShown = std::function<void(qint64 done, qint64 total)>;

    virtual ~DataTransferRepository() = default;

    // Nothing when the user chose no file. onProgress is called on the caller's thread.
    virtual QCoro::Task<std::optional<ResponseResult<TransferOutcome>>> run(
        TransferRequest request, ProgressShown onProgress) = 0;
    // Asks the running work to stop: it ends having written nothing.
    virtual void cancel() = 0;
};
