/*
 * Keeps booleans in a hash, so a test can read back what the code under test wrote.
 */
#pragma once

#include "shared/preferences/preferences_store.h"

#include <QHash>

// Preferences held in memory, with switches to make writes fail or go unconfirmed.
class MemoryPreferencesStore final : public PreferencesStore {
public:
    std::optional<bool> readBool(const QString& key) const override
    {
        if (!_values.contains(key)) {
            // A key never written reads as nullopt, not false, so callers can tell unset from off.
            return std::nullopt;
        }
        return _values.value(key);
    }

    bool writeBool(const QString& key, bool value) override
    {
        // A dropped write still returns confirmWrites, so with both switches set the caller is
        // told the write succeeded while nothing is stored.
        if (dropWrites) {
            return confirmWrites;
        }
        _values.insert(key, value);
        return confirmWrites;
    }

    bool confirmWrites = true;
    bool dropWrites = false;

private:
    QHash<QString, bool> _values;
};
