/*
 * Builds the card above the history list and updates it from the page's state. The icon, title and
 * count sit in a row with Clear All, whose clicks leave the card only as the clearAllClicked
 * signal. render is called on every state change: it rewrites the count and passes the clearing
 * flag to the button.
 */
#include "features/history/view/history_header_card.h"

#include "features/history/view/history_glyphs.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"
#include "shared/ui/spinner_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

HistoryHeaderCard::HistoryHeaderCard(QWidget* parent)
    : QFrame(parent)
    , _count(new QLabel)
    , _clearAll(new SpinnerButton(QStringLiteral("Clear All"), HistoryGlyph::sweep,
                                  AppColors::error, QStringLiteral("clearAllButton")))
{
    setObjectName(QStringLiteral("historyHeaderCard"));
    setProperty("card", true);

    auto* icon = new QLabel;
    icon->setFixedSize(48, 48);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(
        MaterialGlyph::icon(HistoryGlyph::receipt, AppColors::primary, 26).pixmap(26, 26));
    icon->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 12px; }")
                            .arg(AppColors::cssRgba(AppColors::primary, 10)));

    auto* title = new QLabel(QStringLiteral("Stored Orders"));
    title->setObjectName(QStringLiteral("storedOrdersTitle"));
    FontPalette::apply(title, FontPalette::h18w600(this));
    _count->setObjectName(QStringLiteral("storedOrdersCount"));
    FontPalette::apply(_count, FontPalette::label14(this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(_count);

    _clearAll->useOutlinedStyle(AppColors::error);
    _clearAll->setCursor(Qt::PointingHandCursor);
    // This is a signal-to-signal connection, so the card never acts on the click; the page decides
    // what happens and asks for confirmation first.
    connect(_clearAll, &QPushButton::clicked, this, &HistoryHeaderCard::clearAllClicked);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(14);
    layout->addWidget(icon);
    layout->addLayout(texts, 1);
    layout->addWidget(_clearAll, 0, Qt::AlignVCenter);
}

void HistoryHeaderCard::render(qsizetype orderCount, bool clearing)
{
    // For example, 3 gives "3 order(s) available" and 0 gives "0 order(s) available".
    _count->setText(QStringLiteral("%1 order(s) available").arg(orderCount));
    // The button gets the clearing flag as its first argument and its negation as its second, the
    // same pairing the print button gets from isPrinting.
    _clearAll->render(clearing, !clearing);
}
