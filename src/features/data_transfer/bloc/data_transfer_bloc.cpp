/*
 * Runs the Data group's transfers as a bloc. _onEvent starts at most one transfer at a time and
 * handles progress, cancel, and the answer to a checked restore. _onRequested runs a transfer
 * through the repository and turns its result into the next state. Progress from the repository
 * comes back as ProgressReported events, so it follows the same event path as every other change.
 * Each finished transfer replaces the whole state, which clears the previous progress, messages
 * and flags. The file also gives each event a readable text form.
 */
#include "features/data_transfer/bloc/data_transfer_bloc.h"

#include "features/data_transfer/domain/data_transfer_repository.h"
#include "shared/bloc/overloaded.h"

#include <QPointer>

namespace {

// Text for a kind in the event's toString. A value outside the listed kinds gives an empty string.
QString kindName(TransferRequest::Kind kind)
{
    switch (kind) {
    case TransferRequest::Kind::exportSales:
        return QStringLiteral("exportSales");
    case TransferRequest::Kind::exportProducts:
        return QStringLiteral("exportProducts");
    case TransferRequest::Kind::importProducts:
        return QStringLiteral("importProducts");
    case TransferRequest::Kind::previewImport:
        return QStringLiteral("previewImport");
    case TransferRequest::Kind::backUp:
        return QStringLiteral("backUp");
    case TransferRequest::Kind::checkRestore:
        return QStringLiteral("checkRestore");
    case TransferRequest::Kind::stageRestore:
        return QStringLiteral("stageRestore");
    }
    return {};
}

} // namespace

// One text per alternative; for example, ProgressReported{3, 10} gives
// "DataTransferEvent.progressReported(done: 3, total: 10)".
QString DataTransferEvent::toString(const Any& event)
{
    return std::visit(
        Overloaded{
            [](const Requested& e) {
                return QStringLiteral("DataTransferEvent.requested(kind: %1)")
                    .arg(kindName(e.request.kind));
            },
            [](const ProgressReported& e) {
                return QStringLiteral("DataTransferEvent.progressReported(done: %1, total: %2)")
                    .arg(e.done)
                    .arg(e.total);
            },
            [](const CancelRequested&) {
                return QStringLiteral("DataTransferEvent.cancelRequested()");
            },
            [](const RestoreConfirmed&) {
                return QStringLiteral("DataTransferEvent.restoreConfirmed()");
            },
            [](const RestoreDeclined&) {
                return QStringLiteral("DataTransferEvent.restoreDeclined()");
            },
        },
        event);
}

DataTransferBloc::DataTransferBloc(std::shared_ptr<DataTransferRepository> repository,
                                   QObject* parent)
    : Bloc(DataTransferState{}, parent)
    , _repository(std::move(repository))
{
}

void DataTransferBloc::_onEvent(DataTransferEvent::Any event)
{
    using namespace DataTransferEvent;
    std::visit(Overloaded{
                   [this](const Requested& e) {
                       // A request made while a transfer runs is dropped, not queued.
                       if (!state().isRunning) {
                           run(_onRequested(e.request));
                       }
                   },
                   [this](const ProgressReported& e) {
                       // Progress still queued when the run has already ended is ignored, so it
                       // cannot bring back numbers into a finished state.
                       if (state().isRunning) {
                           DataTransferState next = state();
                           next.done = e.done;
                           next.total = e.total;
                           emitState(next);
                       }
                   },
                   [this](const CancelRequested&) {
                       if (state().isRunning) {
                           // The state stays running, with isCancelling set, until the
                           // repository's run returns and _onRequested replaces it.
                           _repository->cancel();
                           DataTransferState next = state();
                           next.isCancelling = true;
                           emitState(next);
                       }
                   },
                   [this](const RestoreConfirmed&) {
                       // restoreToConfirm is set only after a check that returned a backup path.
                       // Confirming stages that same file, and because the request carries the
                       // file, no dialog is opened.
                       if (state().restoreToConfirm && !state().isRunning) {
                           run(_onRequested({.kind = TransferRequest::Kind::stageRestore,
                                             .file = *state().restoreToConfirm}));
                       }
                   },
                   [this](const RestoreDeclined&) {
                       if (state().restoreToConfirm) {
                           // Declining resets to the default state, which also clears the check's
                           // summary and details.
                           emitState(DataTransferState{});
                       }
                   },
               },
               event);
}

QCoro::Task<void> DataTransferBloc::_onRequested(TransferRequest request)
{
    // The fresh state marks the run and clears whatever the last transfer left.
    emitState(DataTransferState{.isRunning = true});
    // The QPointer lets both the progress callback and the code after the await detect that the
    // bloc was deleted while the work ran.
    QPointer<DataTransferBloc> self(this);
    const DataTransferRepository::ProgressShown onProgress = [self](qint64 done, qint64 total) {
        if (self) {
            self->add(DataTransferEvent::ProgressReported{done, total});
        }
    };
    const std::optional<ResponseResult<TransferOutcome>> result =
        co_await _repository->run(request, onProgress);
    if (!self) {
        co_return;
    }
    // No result means no file was chosen, or the cancel came during the file dialog. The state
    // returns to idle without any message.
    if (!result) {
        emitState(DataTransferState{});
        co_return;
    }
    if (result->isFailure()) {
        emitState(DataTransferState{.errorMessage = result->errorMessage()});
        co_return;
    }
    const TransferOutcome& outcome = result->value();
    // An empty checkedBackup means there is no restore question, so restoreToConfirm stays empty.
    emitState(
        DataTransferState{.summary = outcome.summary,
                          .details = outcome.details,
                          .restoreToConfirm = outcome.checkedBackup.isEmpty()
                                                  ? std::nullopt
                                                  : std::optional<QString>(outcome.checkedBackup),
                          .restartNeeded = outcome.restartNeeded});
}
