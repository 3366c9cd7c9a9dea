/*
 * Locations are compared as exact strings, so "/home/" differs from "/home"; returning nothing is
 * what ends the router's redirect loop.
 */
#include "app/app_redirect.h"

std::optional<QString> resolveAppRedirect(bool setupCompleted, const QString& location)
{
    const QString setup = QStringLiteral("/setup");
    if (!setupCompleted) {
        return location == setup ? std::nullopt : std::optional<QString>(setup);
    }
    if (location == QLatin1String("/") || location == setup) {
        return QStringLiteral("/home");
    }
    return std::nullopt;
}
