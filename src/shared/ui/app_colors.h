#pragma once

#include <QColor>
#include <QString>

// The colours of the light theme that carry a role.
namespace AppColors {
// Buttons, selection, focus, headers.
inline const QColor primary = QColor::fromRgba(0xFF1A41BA);
inline const QColor secondary = QColor::fromRgba(0xFF152556);
// Error messages and destructive buttons.
inline const QColor error = QColor::fromRgba(0xFFDC2626);
inline const QColor success = QColor::fromRgba(0xFF16A34A);
inline const QColor pageBackground = QColor::fromRgba(0xFFF5F9FF);
// Cards, inputs, the top bar and dialogs.
inline const QColor surface = QColor::fromRgba(0xFFFFFFFF);
// Outline of cards and inputs.
inline const QColor outline = QColor::fromRgba(0xFFD6E4FF);
inline const QColor darkText = QColor::fromRgba(0xFF111827);
// Labels, hints and secondary text.
inline const QColor greyText = QColor::fromRgba(0xFF6B7280);
inline const QColor divider = QColor::fromRgba(0xFFE5E7EB);

// `color` with the given opacity (0 to 255), for tinted backgrounds of badges and icons.
inline QColor withAlpha(const QColor& color, int alpha)
{
    QColor tinted = color;
    tinted.setAlpha(alpha);
    return tinted;
}

// A style-sheet colour: `color` at `percent` opacity, "rgba(26, 65, 186, 10%)".
inline QString cssRgba(const QColor& color, int percent)
{
    return QStringLiteral("rgba(%1, %2, %3, %4%)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(percent);
}
} // namespace AppColors
