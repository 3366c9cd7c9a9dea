#pragma once

#include "features/settings/bloc/settings_event.h"
#include "features/settings/bloc/settings_state.h"
#include "shared/bloc/bloc.h"

#include <memory>

class SettingsRepository;

// Loads, validates and saves the store settings form.
class SettingsBloc final : public Bloc<SettingsState, SettingsEvent::Any> {
    Q_OBJECT

public:
    explicit SettingsBloc(std::shared_ptr<SettingsRepository> repository, QObject* parent = nullptr);

private:
    void _onEvent(SettingsEvent::Any event) override;

    void _loadSettings();
    void _onSaveRequested(const SettingsEvent::SaveRequested& event);

    std::shared_ptr<SettingsRepository> _repository;
};
