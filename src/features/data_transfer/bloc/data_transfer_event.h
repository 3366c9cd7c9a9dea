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
// The owner's answer to replacing the shop's data with the checked backup.
struct RestoreConfirmed {};
struct RestoreDeclined {};

using Any =
    std::variant<Requested, ProgressReported, CancelRequested, RestoreConfirmed, RestoreDeclined>;

// "DataTransferEvent.requested(kind: importProducts)" and so on.
QString toString(const Any& event);

} // namespace DataTransferEvent
