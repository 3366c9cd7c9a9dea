/*
 * Declares SetupBloc, which turns SetupSubmitted events into SetupState changes by checking the
 * shop details and saving them through a shared SetupRepository.
 */
#pragma once

#include "features/setup/bloc/setup_event.h"
#include "features/setup/bloc/setup_state.h"
#include "shared/bloc/bloc.h"

#include <memory>

class SetupRepository;

// Validates and saves the shop details of the first-run setup.
class SetupBloc final : public Bloc<SetupState, SetupEvent> {
    Q_OBJECT

public:
    explicit SetupBloc(std::shared_ptr<SetupRepository> repository, QObject* parent = nullptr);

private:
    void _onEvent(SetupEvent event) override;
    void _onSubmitted(const SetupSubmitted& event);

    std::shared_ptr<SetupRepository> _repository;
};
