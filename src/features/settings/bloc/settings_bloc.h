#pragma once

#include "features/settings/bloc/settings_event.h"
#include "features/settings/bloc/settings_state.h"
#include "shared/bloc/bloc.h"
#include "shared/result/notice.h"

#include <memory>

class SettingsRepository;

// Loads, validates and saves the store settings form; a refused, failed or done save is told once
// as a notice.
class SettingsBloc final : public Bloc<SettingsState, SettingsEvent::Any, Notice> {
    Q_OBJECT

public:
    explicit SettingsBloc(std::shared_ptr<SettingsRepository> repository, QObject* parent = nullptr);

private:
    void _onEvent(SettingsEvent::Any event) override;

    void _loadSettings();
    void _onSaveRequested(const SettingsEvent::SaveRequested& event);

    std::shared_ptr<SettingsRepository> _repository;
};
