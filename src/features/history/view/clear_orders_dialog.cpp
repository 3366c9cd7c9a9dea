/*
 * Builds the confirmation shown before the order history is cleared: a title, a red warning row, a
 * note on what stays, and Cancel and Clear Orders buttons wired to reject and accept. It changes
 * no data itself; the caller reads its result.
 */
#include "features/history/view/clear_orders_dialog.h"

#include "features/history/view/history_glyphs.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/dialog_parts.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QWidget* warningRow(QWidget* dialog)
{
    auto* row = new QFrame;
    row->setObjectName(QStringLiteral("clearOrdersWarning"));
    // The id selector keeps the tinted background and border on this frame alone; an unqualified
    // rule would also reach the icon and text labels inside it.
    row->setStyleSheet(QStringLiteral("#clearOrdersWarning { background: %1; border: 1px solid %2;"
                                      " border-radius: 12px; }")
                           .arg(AppColors::cssRgba(AppColors::error, 8),
                                AppColors::cssRgba(AppColors::error, 30)));
    auto* icon = new QLabel;
    icon->setPixmap(
        MaterialGlyph::icon(HistoryGlyph::warning, AppColors::error, 22).pixmap(22, 22));
    auto* text = new QLabel(QStringLiteral("This will permanently remove all order history."));
    text->setObjectName(QStringLiteral("clearOrdersWarningText"));
    text->setWordWrap(true);
    TextStyle style = FontPalette::body14(dialog);
    style.font.setWeight(QFont::Bold);
    style.color = AppColors::error;
    FontPalette::apply(text, style);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(10);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(text, 1);
    return row;
}

} // namespace

ClearOrdersDialog::ClearOrdersDialog(QWidget* parent)
    : QDialog(parent)
{
    const QString title = QStringLiteral("Clear all stored orders?");
    setObjectName(QStringLiteral("clearOrdersDialog"));
    setWindowTitle(title);
    // Because closing deletes it, a caller must not delete it or use the pointer once it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // The width is fixed, so the wrapping labels make the dialog taller rather than wider.
    setFixedWidth(420);

    auto* note = new QLabel(
        QStringLiteral("Products, categories, and store details will remain unchanged."));
    note->setObjectName(QStringLiteral("clearOrdersNote"));
    note->setWordWrap(true);
    FontPalette::apply(note, FontPalette::body14(this));

    QPushButton* cancel = DialogParts::textButton(QStringLiteral("Cancel"),
                                                  QStringLiteral("cancelClearButton"), this);
    QPushButton* confirm = DialogParts::actionButton(
        QStringLiteral("Clear Orders"), QStringLiteral("confirmClearButton"), true, this);
    confirm->setIcon(MaterialGlyph::icon(HistoryGlyph::deleteForever, AppColors::surface, 20));
    confirm->setIconSize(QSize(20, 20));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    // The same text serves as both the window title and the visible heading.
    layout->addWidget(DialogParts::title(title, this));
    layout->addWidget(warningRow(this));
    layout->addWidget(note);
    layout->addSpacing(12);
    // Cancel is passed to the shared answer row before Clear Orders.
    layout->addLayout(DialogParts::answerRow(cancel, confirm));
}
