#pragma once

#include "features/data_transfer/domain/transfer_request.h"

#include <QString>

#include <variant>

namespace DataTransferEvent {

struct Requested {
    TransferRequest request;
};
struct ProgressReported {
    qint64 done;
    qint64 total;
};
struct CancelRequested {};

using Any = std::variant<Requested, ProgressReported, CancelRequested>;

// "DataTransferEvent.requested(kind: importProducts)" and so on.
QString toString(const Any& event);

} // namespace DataTransferEvent
