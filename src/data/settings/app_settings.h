#pragma once

#include "data/settings/setting.h"
#include "shared/billing/tax_calculation.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class AppDatabase;
class PreferencesStore;

// Reads and writes the settings declared in setting_list.h: the shop's settings in the
// app_settings table, per-user flags in the preferences store. Every read goes to the store.
// Database failures are thrown to the caller.
class AppSettings {
public:
    AppSettings(std::shared_ptr<AppDatabase> database,
                std::shared_ptr<PreferencesStore> preferences);

    template <typename T> T read(const Setting<T>& setting) const
    {
        return setting.valueOf(_stored(setting.key));
    }

    // One statement, so it may run inside a caller's transaction.
    template <typename T> void write(const Setting<T>& setting, const T& value)
    {
        _store(setting.entry(value));
    }

    // All entries (from Setting::entry) in one transaction, in the given order: all or none.
    void writeAll(const QList<std::pair<QString, QString>>& entries);

    bool read(const PreferenceFlag& flag) const;
    // Whether the preferences store confirmed the write.
    bool write(const PreferenceFlag& flag, bool value);

    // The tax switch and percentage, as a bill is computed from them.
    TaxSettings taxSettings() const;

private:
    std::optional<QString> _stored(const QString& key) const;
    void _store(const std::pair<QString, QString>& entry);

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<PreferencesStore> _preferences;
};
