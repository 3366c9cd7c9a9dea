#pragma once

#include <QString>

#include <optional>

// The per-user key/value store outside the database (the first-run flag lives there).
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    // The stored boolean; nothing when the key is absent, not a boolean, or cannot be read.
    virtual std::optional<bool> readBool(const QString& key) const = 0;

    // Writes the value and reports whether the store confirmed the write.
    virtual bool writeBool(const QString& key, bool value) = 0;
};
