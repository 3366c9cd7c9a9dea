#pragma once

#include "features/settings/domain/settings_service.h"

// What the store settings use of the service; forwards to it. Virtual so that state-machine
// tests can replace it.
class SettingsRepository {
public:
    explicit SettingsRepository(std::shared_ptr<SettingsService> service) : _service(std::move(service)) {}
    virtual ~SettingsRepository() = default;

    virtual StoreSettingsValues getSettings() { return _service->getSettings(); }
    virtual void saveSettings(const StoreSettingsValues& values) { _service->saveSettings(values); }

private:
    std::shared_ptr<SettingsService> _service;
};
