/*
 * A push button that shows a glyph icon. render swaps in a transparent copy of the same glyph and
 * shows a BusySpinner over the icon's place, so the caption stays where it was. isBusy reads the
 * spinner's own visibility.
 */
#include "shared/ui/spinner_button.h"

#include "shared/ui/app_colors.h"
#include "shared/ui/busy_spinner.h"
#include "shared/ui/material_glyph.h"

#include <QHBoxLayout>

namespace {
constexpr int glyphSize = 20;
}

SpinnerButton::SpinnerButton(const QString& label, char32_t glyph, const QColor& glyphColour,
                             const QString& objectName, QWidget* parent)
    : QPushButton(parent)
    , _icon(MaterialGlyph::icon(glyph, glyphColour, glyphSize))
    , _busyIcon(MaterialGlyph::icon(glyph, Qt::transparent, glyphSize))
    , _spinner(new BusySpinner(glyphColour, glyphSize, this))
{
    setObjectName(objectName);
    setIconSize(QSize(glyphSize, glyphSize));
    setLabel(label);
    // The spinner sits where the glyph was, inside the button's padding.
    auto* layout = new QHBoxLayout(this);
    // With the outlined style, the 2 px border plus 16 px padding comes to 18, where the icon
    // starts. The spinner is left-aligned and vertically centred there.
    layout->setContentsMargins(18, 0, 0, 0);
    layout->addWidget(_spinner, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // Starts idle and enabled, with the visible glyph.
    render(false, true);
}

void SpinnerButton::setLabel(const QString& label)
{
    setText(label);
    setAccessibleName(label);
}

void SpinnerButton::render(bool busy, bool enabled)
{
    // The transparent icon still takes its space, so the text does not shift when busy.
    setIcon(busy ? _busyIcon : _icon);
    _spinner->setVisible(busy);
    setEnabled(enabled);
}

// isVisibleTo(this) reflects the spinner's setVisible even while the button itself is hidden,
// which isVisible would not.
bool SpinnerButton::isBusy() const { return _spinner->isVisibleTo(this); }

void SpinnerButton::useOutlinedStyle(const QColor& colour)
{
    // %2 fills both the text colour and the border; disabled text and border use the grey and
    // divider colours.
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 2px solid %2; "
                                 "border-radius: 12px; padding: 10px 16px; }"
                                 "QPushButton:hover { background: %3; }"
                                 "QPushButton:disabled { color: %4; border-color: %5; }")
                      .arg(AppColors::surface.name(), colour.name(),
                           AppColors::pageBackground.name(), AppColors::greyText.name(),
                           AppColors::divider.name()));
}
