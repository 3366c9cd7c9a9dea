#pragma once

// The user's text scale, clamped so that a very large or very small system setting cannot break
// the layouts of the counter: it is applied only within 0.9 to 1.1.
//
// How it is applied: the user's text scale is the factor by which the platform enlarges text
// beyond the standard 96 dpi (Qt's logical DPI, which follows the desktop's font DPI or
// QT_FONT_DPI). Every font of the kit is sized through pointSizeFor(), which keeps the clamped
// part of that factor and cancels the rest. Icon glyphs are not text and keep their size.
namespace AppMediaQuery {
inline constexpr double minTextScale = 0.9;
inline constexpr double maxTextScale = 1.1;

double clampTextScale(double factor);

// The text scale the platform applies on a screen of `logicalDpi`, before clamping.
double userTextScale(double logicalDpi);

// The point size that draws text `logicalPixels` high times the clamped text scale on a screen of
// `logicalDpi`.
double pointSizeFor(double logicalPixels, double logicalDpi);
// The same on the primary screen.
double pointSizeFor(double logicalPixels);
} // namespace AppMediaQuery
