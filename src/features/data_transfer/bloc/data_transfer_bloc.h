#pragma once

#include "features/data_transfer/bloc/data_transfer_event.h"
#include "features/data_transfer/bloc/data_transfer_state.h"
#include "shared/bloc/bloc.h"

#include <memory>

class DataTransferRepository;

// Runs the Data group's imports and exports one at a time, with their progress and a cancel.
class DataTransferBloc final : public Bloc<DataTransferState, DataTransferEvent::Any> {
    Q_OBJECT

public:
    explicit DataTransferBloc(std::shared_ptr<DataTransferRepository> repository,
                              QObject* parent = nullptr);

private:
    void _onEvent(DataTransferEvent::Any event) override;
    QCoro::Task<void> _onRequested(TransferRequest request);

    std::shared_ptr<DataTransferRepository> _repository;
};
