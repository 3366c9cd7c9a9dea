/*
 * Converts setting values to and from the text kept in app_settings, one pair of functions per
 * type. Setting::valueOf uses the default whenever a parse gives nothing.
 */
#include "data/settings/setting_text.h"

#include "shared/format/number_text.h"

namespace settingtext {

std::optional<QString> Text<QString>::parse(const QString& stored) { return stored; }

QString Text<QString>::format(const QString& value) { return value; }

std::optional<bool> Text<bool>::parse(const QString& stored)
{
    // Always gives a value, so text such as "yes" or "1" reads as off rather than as the default.
    return stored.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString Text<bool>::format(const bool& value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

std::optional<double> Text<double>::parse(const QString& stored)
{
    return numbertext::parseFinite(stored);
}

QString Text<double>::format(const double& value) { return numbertext::shortestWithPoint(value); }

// Always gives a value, even for text that is not a valid address. The default applies only when
// nothing is stored.
std::optional<QUrl> Text<QUrl>::parse(const QString& stored) { return QUrl(stored.trimmed()); }

QString Text<QUrl>::format(const QUrl& value) { return value.toString(); }

} // namespace settingtext
