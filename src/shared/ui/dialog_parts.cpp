/*
 * Factory functions for the widgets that dialogs share. Each widget is created with the given
 * dialog as its parent, which then owns it. answerRow is the exception: it returns a layout with
 * no parent, which the caller must add to a layout of its own.
 */
#include "shared/ui/dialog_parts.h"

#include "shared/ui/app_colors.h"
#include "shared/ui/font_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace DialogParts {

namespace {

QPushButton* button(const QString& label, const QString& objectName, QWidget* dialog)
{
    auto* result = new QPushButton(label, dialog);
    result->setObjectName(objectName);
    // The visible label also becomes the accessible name, so screen readers announce the same
    // text.
    result->setAccessibleName(label);
    result->setCursor(Qt::PointingHandCursor);
    return result;
}

} // namespace

QLabel* title(const QString& text, QWidget* dialog)
{
    auto* label = new QLabel(text, dialog);
    label->setObjectName(QStringLiteral("dialogTitle"));
    FontPalette::apply(label, FontPalette::h18w600(dialog));
    return label;
}

QPushButton* textButton(const QString& label, const QString& objectName, QWidget* dialog)
{
    QPushButton* result = button(label, objectName, dialog);
    // The arguments fill %1 to %4 in order: primary text, a light primary tint on hover, a
    // stronger tint when pressed, and grey text when disabled.
    result->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; }"
                                         "QPushButton:hover { background: %2; }"
                                         "QPushButton:pressed { background: %3; }"
                                         "QPushButton:disabled { background: transparent; "
                                         "color: %4; }")
                              .arg(AppColors::primary.name(), AppColors::cssRgba(AppColors::primary, 8),
                                   AppColors::cssRgba(AppColors::primary, 16), AppColors::greyText.name()));
    return result;
}

QPushButton* actionButton(const QString& label, const QString& objectName, bool destructive,
                          QWidget* dialog)
{
    QPushButton* result = button(label, objectName, dialog);
    // A non-destructive action button gets no style sheet here and keeps the application's default
    // button look.
    if (destructive) {
        // Hover uses the error colour lightened by a factor of 110, and pressed uses it darkened
        // by a factor of 115.
        result->setStyleSheet(QStringLiteral("QPushButton { background: %1; }"
                                             "QPushButton:hover { background: %2; }"
                                             "QPushButton:pressed { background: %3; }")
                                  .arg(AppColors::error.name(),
                                       AppColors::error.lighter(110).name(),
                                       AppColors::error.darker(115).name()));
    }
    return result;
}

QHBoxLayout* answerRow(QPushButton* no, QPushButton* yes)
{
    auto* row = new QHBoxLayout;
    // The leading stretch pushes both buttons to the right edge.
    row->addStretch();
    row->addWidget(no);
    row->addWidget(yes);
    return row;
}

} // namespace DialogParts
