/*
 * Builds a card-styled frame holding an icon in a tinted square, then a label above a bold value.
 * Only the value label is kept as a member, so setValue can replace the figure later without
 * rebuilding the tile.
 */
#include "features/report/view/kpi_tile.h"

#include "shared/ui/app_colors.h"
#include "shared/ui/elided_text.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int iconBox = 40;
constexpr int glyphSize = 22;
} // namespace

KpiTile::KpiTile(const KpiItem& item, QWidget* parent)
    : QFrame(parent)
    , _value(new ElidedLabel(1))
{
    setObjectName(QStringLiteral("kpiTile"));
    // This dynamic property lets stylesheet rules that select on "card" style this frame like the
    // other dashboard cards.
    setProperty("card", true);

    auto* icon = new QLabel;
    icon->setFixedSize(iconBox, iconBox);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(
        MaterialGlyph::icon(item.icon, item.color, glyphSize).pixmap(glyphSize, glyphSize));
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;")
                            .arg(AppColors::cssRgba(item.color, 12)));

    auto* label = new ElidedLabel(1);
    label->setObjectName(QStringLiteral("kpiLabel"));
    FontPalette::apply(label, FontPalette::label12(this));
    label->setFullText(item.label);

    _value->setObjectName(QStringLiteral("kpiValue"));
    TextStyle valueStyle = FontPalette::h18w600(this);
    // This starts from the 18-point, weight-600 palette style and then raises the weight to bold,
    // so the value stands out from the palette's headings.
    valueStyle.font.setWeight(QFont::Bold);
    FontPalette::apply(_value, valueStyle);
    _value->setFullText(item.value);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(label);
    texts->addWidget(_value);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(12);
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    // Stretch 1 gives the text column all the width left over, while the icon keeps its fixed 40
    // by 40 box.
    layout->addLayout(texts, 1);
}

void KpiTile::setValue(const QString& value) { _value->setFullText(value); }
