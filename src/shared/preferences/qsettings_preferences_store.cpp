/*
 * Reads and writes booleans through a fresh default QSettings on each call, which uses the
 * application's organisation and name.
 */
#include "shared/preferences/qsettings_preferences_store.h"

#include <QSettings>

std::optional<bool> QSettingsPreferencesStore::readBool(const QString& key) const
{
    const QSettings settings;
    if (settings.status() != QSettings::NoError) {
        return std::nullopt;
    }
    const QVariant value = settings.value(key);
    if (!value.isValid()) {
        return std::nullopt;
    }
    // QSettings' text formats read booleans back as the strings "true" and "false".
    const QString text = value.toString();
    if (text == QLatin1String("true")) {
        return true;
    }
    if (text == QLatin1String("false")) {
        return false;
    }
    // Any other text, such as "1", gives nothing.
    return std::nullopt;
}

bool QSettingsPreferencesStore::writeBool(const QString& key, bool value)
{
    QSettings settings;
    settings.setValue(key, value);
    // The flush makes the status afterwards reflect whether storage took the write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
