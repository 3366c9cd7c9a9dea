/*
 * Drives the data-transfer bloc against a repository whose work stays suspended until the test
 * releases it, so each state in between can be checked. A request reaches HeldRepository::run,
 * which records it, keeps the progress callback and waits on a single-shot timer. finishWith
 * stores the outcome, fires the timer and waits until the bloc stops running. The tests cover a
 * second request ignored while busy, progress and cancel, failures, an empty outcome, and the
 * two-step restore in which a checked backup waits for a yes before it is staged.
 */
#include "features/data_transfer/bloc/data_transfer_bloc.h"
#include "features/data_transfer/domain/data_transfer_repository.h"
#include "support/wait.h"

#include <QCoroSignal>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Work that runs until the test releases it with an outcome.
class HeldRepository final : public DataTransferRepository {
public:
    // Single-shot, so each start fires once and resumes the one run that is waiting.
    HeldRepository() { release.setSingleShot(true); }

    // Records the request and the progress callback, then suspends until release fires and returns
    // whatever outcome the test set beforehand; an empty optional stands for no file chosen, as
    // the second test shows.
    QCoro::Task<std::optional<ResponseResult<TransferOutcome>>> run(TransferRequest request,
                                                                      ProgressShown onProgress) override
    {
        requests << request;
        // Kept so the test can report progress as if from the work, including after the run has
        // ended.
        progress = std::move(onProgress);
        co_await qCoro(&release, &QTimer::timeout);
        co_return outcome;
    }

    // Only counts calls; the run still ends only when the test releases it.
    void cancel() override { ++cancels; }

    QList<TransferRequest> requests;
    ProgressShown progress;
    QTimer release;
    std::optional<ResponseResult<TransferOutcome>> outcome;
    int cancels = 0;
};

class DataTransferBlocTest : public ::testing::Test {
protected:
    // The outcome must be set before the timer starts, since run reads it only after resuming. A
    // zero interval fires on a later pass of the event loop, and the test fails if the bloc is
    // still running when waitUntil gives up.
    void finishWith(std::optional<ResponseResult<TransferOutcome>> outcome)
    {
        repository->outcome = std::move(outcome);
        repository->release.start(0);
        ASSERT_TRUE(waitUntil([this] { return !bloc.state().isRunning; }));
    }

    std::shared_ptr<HeldRepository> repository = std::make_shared<HeldRepository>();
    // The bloc shares the repository with the test, so its recorded requests and counters can be
    // checked here.
    DataTransferBloc bloc{repository};
    const TransferRequest import{TransferRequest::Kind::importProducts, {}, {}};
};

TEST_F(DataTransferBlocTest, ShowsProgressTakesACancelAndEndsWithTheOutcome)
{
    bloc.add(DataTransferEvent::Requested{import});
    // Only isRunning is set; progress fields start at their defaults.
    EXPECT_EQ(bloc.state(), DataTransferState{.isRunning = true});
    // One piece of work at a time.
    bloc.add(DataTransferEvent::Requested{import});
    // The second request was dropped because the first was still running.
    EXPECT_EQ(repository->requests, QList<TransferRequest>{import});

    // Calling the kept callback stands in for the work reporting 40 of 100 done.
    repository->progress(40, 100);
    EXPECT_EQ(bloc.state(), (DataTransferState{.isRunning = true, .done = 40, .total = 100}));
    bloc.add(DataTransferEvent::CancelRequested{});
    EXPECT_TRUE(bloc.state().isCancelling);
    EXPECT_EQ(repository->cancels, 1);

    finishWith(ResponseResult<TransferOutcome>::success({QStringLiteral("Cancelled"), {}}));
    // A success ends the run and clears progress and the cancelling flag, leaving only the
    // summary.
    EXPECT_EQ(bloc.state(), DataTransferState{.summary = QStringLiteral("Cancelled")});
    // Progress that arrives after the end changes nothing, and so does a cancel.
    repository->progress(100, 100);
    bloc.add(DataTransferEvent::CancelRequested{});
    EXPECT_EQ(bloc.state(), DataTransferState{.summary = QStringLiteral("Cancelled")});
    EXPECT_EQ(repository->cancels, 1);
}

TEST_F(DataTransferBlocTest, AFailureShowsItsMessageAndNoFileChosenShowsNothing)
{
    bloc.add(DataTransferEvent::Requested{import});
    finishWith(ResponseResult<TransferOutcome>::failure(QStringLiteral("Cannot read x.csv")));
    // A failure leaves only its message, with no summary or progress.
    EXPECT_EQ(bloc.state(), DataTransferState{.errorMessage = QStringLiteral("Cannot read x.csv")});

    bloc.add(DataTransferEvent::Requested{import});
    finishWith(std::nullopt);
    // An empty outcome returns the state to its default, which also clears the earlier error
    // message.
    EXPECT_EQ(bloc.state(), DataTransferState{});
}

TEST_F(DataTransferBlocTest, ARestoreWaitsForTheOwnersYesThenStagesTheCheckedBackup)
{
    // Only the kind is given; the other fields keep their defaults.
    const TransferRequest check{.kind = TransferRequest::Kind::checkRestore};
    const auto checked =
        ResponseResult<TransferOutcome>::success({.summary = QStringLiteral("b.db can be restored"),
                                                  .checkedBackup = QStringLiteral("/b.db")});
    const DataTransferState asking{.summary = QStringLiteral("b.db can be restored"),
                                   .restoreToConfirm = QStringLiteral("/b.db")};

    // A yes with no checked backup waiting asks for nothing.
    bloc.add(DataTransferEvent::RestoreConfirmed{});
    EXPECT_TRUE(repository->requests.isEmpty());

    bloc.add(DataTransferEvent::Requested{check});
    finishWith(checked);
    // The checked path moves into restoreToConfirm and nothing runs until the owner answers.
    EXPECT_EQ(bloc.state(), asking);
    bloc.add(DataTransferEvent::RestoreDeclined{});
    // Declining clears the pending backup, so the yes that follows finds nothing to stage and the
    // check stays the only request.
    EXPECT_EQ(bloc.state(), DataTransferState{});
    bloc.add(DataTransferEvent::RestoreConfirmed{});
    EXPECT_EQ(repository->requests.size(), 1);

    bloc.add(DataTransferEvent::Requested{check});
    finishWith(checked);
    bloc.add(DataTransferEvent::RestoreConfirmed{});
    // Confirming sends a staging request for the very path the check returned.
    EXPECT_EQ(repository->requests.last(),
              (TransferRequest{.kind = TransferRequest::Kind::stageRestore,
                               .file = QStringLiteral("/b.db")}));
    EXPECT_TRUE(bloc.state().isRunning);
    finishWith(ResponseResult<TransferOutcome>::success(
        {.summary = QStringLiteral("closing"), .restartNeeded = true}));
    // The outcome's restartNeeded flag is carried into the final state alongside its summary.
    EXPECT_EQ(bloc.state(),
              (DataTransferState{.summary = QStringLiteral("closing"), .restartNeeded = true}));
}

} // namespace
