#pragma once

#include "shared/preferences/preferences_store.h"

// Preferences in the platform's per-user settings (QSettings with the application's identity).
class QSettingsPreferencesStore final : public PreferencesStore {
public:
    std::optional<bool> readBool(const QString& key) const override;
    bool writeBool(const QString& key, bool value) override;
};
