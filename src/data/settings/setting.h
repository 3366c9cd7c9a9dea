#pragma once

#include "data/settings/setting_text.h"

#include <QString>

#include <optional>
#include <utility>

// One shop setting, a row of the app_settings table: its key, its value when the key is absent
// (or its text cannot be read), and the text forms it is read from and stored as. The text forms
// default to those of the value's type (setting_text.h). Every setting is declared once, in
// setting_list.h.
template <typename T> struct Setting {
    QString key;
    T defaultValue;
    std::optional<T> (*parse)(const QString& stored) = settingtext::Text<T>::parse;
    QString (*format)(const T& value) = settingtext::Text<T>::format;

    // The value that a stored text stands for; nothing stored (no row, or NULL) is the default.
    T valueOf(const std::optional<QString>& stored) const
    {
        return stored ? parse(*stored).value_or(defaultValue) : defaultValue;
    }

    // The key and stored text of a new value, for writing several settings at once.
    std::pair<QString, QString> entry(const T& value) const { return {key, format(value)}; }
};

// A flag in the per-user preferences store instead of the database, so it outlives the file.
struct PreferenceFlag {
    QString key;
    bool defaultValue = false;
};
