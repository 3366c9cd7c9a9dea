#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The text forms in which settings of each type are stored. A parse gives nothing for text it
// cannot read, and the setting's default stands.
namespace settingtext {

template <typename T> struct Text;

// Free text, kept exactly as written.
template <> struct Text<QString> {
    static std::optional<QString> parse(const QString& stored);
    static QString format(const QString& value);
};

// "true" in any letter case is on; any other text is off. Written as "true" or "false".
template <> struct Text<bool> {
    static std::optional<bool> parse(const QString& stored);
    static QString format(const bool& value);
};

// A finite decimal number, blanks around it ignored. Written in its shortest form with ".0" kept
// on whole numbers (18.0, 12.5).
template <> struct Text<double> {
    static std::optional<double> parse(const QString& stored);
    static QString format(const double& value);
};

// A web address, blanks around it ignored.
template <> struct Text<QUrl> {
    static std::optional<QUrl> parse(const QString& stored);
    static QString format(const QUrl& value);
};

} // namespace settingtext
