/*
 * Builds a card frame with a title row, made of a 22-pixel glyph and a heading, above a content
 * widget passed in by the caller. The layout reparents that content into the card and gives it
 * stretch 1, so it fills whatever height the card has below the title.
 */
#include "features/report/view/report_card.h"

#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ReportCard::ReportCard(const QString& title, char32_t glyph, const QColor& glyphColour,
                       QWidget* content, QWidget* parent)
    : QFrame(parent)
{
    // This dynamic property lets stylesheet rules that select on "card" give this frame the shared
    // card look.
    setProperty("card", true);
    auto* icon = new QLabel;
    icon->setPixmap(MaterialGlyph::icon(glyph, glyphColour, 22).pixmap(22, 22));
    auto* heading = new QLabel(title);
    FontPalette::apply(heading, FontPalette::h18w600(this));

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(icon);
    titleRow->addWidget(heading, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addLayout(titleRow);
    layout->addWidget(content, 1);
}
