#include "shared/ui/app_media_query.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace AppMediaQuery {

namespace {
constexpr double standardDpi = 96.0;
constexpr double pointsPerInch = 72.0;
} // namespace

double clampTextScale(double factor) { return std::clamp(factor, minTextScale, maxTextScale); }

double userTextScale(double logicalDpi) { return logicalDpi / standardDpi; }

double pointSizeFor(double logicalPixels, double logicalDpi)
{
    const double pixels = logicalPixels * clampTextScale(userTextScale(logicalDpi));
    // Qt turns points into pixels at the screen's logical DPI; divide it out again.
    return pixels * pointsPerInch / logicalDpi;
}

double pointSizeFor(double logicalPixels)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return pointSizeFor(logicalPixels,
                        screen != nullptr ? screen->logicalDotsPerInchY() : standardDpi);
}

} // namespace AppMediaQuery
