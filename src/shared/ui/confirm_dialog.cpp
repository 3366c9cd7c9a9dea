/*
 * Builds a 400-pixel-wide question dialog from DialogParts: a title, a word-wrapped message, and a
 * row holding a flat "no" button and an action "yes" button, connected to reject and accept.
 */
#include "shared/ui/confirm_dialog.h"

#include "shared/ui/dialog_parts.h"
#include "shared/ui/font_palette.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ConfirmDialog::ConfirmDialog(const Texts& texts, Qt::TextFormat messageFormat, bool destructive,
                             QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("confirmDialog"));
    setWindowTitle(texts.title);
    setAttribute(Qt::WA_DeleteOnClose);
    // Because the width is fixed, a long wrapped message makes the dialog taller rather than
    // wider.
    setFixedWidth(400);

    auto* message = new QLabel(this);
    message->setObjectName(QStringLiteral("confirmDialogMessage"));
    // The caller chooses the format. A rich-text message can mark up a name, while in plain text
    // the same markup shows as written.
    message->setTextFormat(messageFormat);
    message->setText(texts.message);
    message->setWordWrap(true);
    FontPalette::apply(message, FontPalette::body14(this));

    QPushButton* no =
        DialogParts::textButton(texts.noLabel, QStringLiteral("confirmDialogNoButton"), this);
    QPushButton* yes = DialogParts::actionButton(
        texts.yesLabel, QStringLiteral("confirmDialogYesButton"), destructive, this);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addWidget(DialogParts::title(texts.title, this));
    layout->addWidget(message);
    layout->addSpacing(12);
    layout->addLayout(DialogParts::answerRow(no, yes));
}
