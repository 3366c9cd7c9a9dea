/*
 * A card for one cart line: the name on up to two lines, the amount under it, a delete button, and
 * a quantity label between minus and plus buttons. The buttons only emit the tile's own signals;
 * the tile never changes the line itself. setLine refills the texts from the shared item pointer
 * and does nothing when it is given the same pointer again.
 */
#include "features/home/view/cart_line_tile.h"

#include "features/home/view/counter_text.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/elided_text.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

constexpr int buttonSize = 30;
constexpr int glyphSize = 18;

// Makes a 30-pixel square button with an 18-pixel glyph in the given colour. Its style sheet tints
// the background with that colour, 10% opaque at rest and 18% on hover, and draws a 2-pixel border
// in the full colour on focus.
QToolButton* lineButton(char32_t glyph, const QColor& color, const QString& tooltip,
                        const QString& objectName)
{
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(MaterialGlyph::icon(glyph, color, glyphSize));
    button->setIconSize(QSize(glyphSize, glyphSize));
    button->setFixedSize(buttonSize, buttonSize);
    // Placeholders %1 to %3 take the colour's red, green and blue channels; %4 takes its hex name.
    button->setStyleSheet(QStringLiteral("QToolButton { background: rgba(%1, %2, %3, 10%);"
                                         " border: none; border-radius: 10px; }"
                                         "QToolButton:hover { background: rgba(%1, %2, %3, 18%); }"
                                         "QToolButton:focus { border: 2px solid %4; }")
                              .arg(color.red())
                              .arg(color.green())
                              .arg(color.blue())
                              .arg(color.name()));
    return button;
}

} // namespace

CartLineTile::CartLineTile(QWidget* parent)
    : QFrame(parent)
    , _name(new ElidedLabel(2))
    , _amount(new ElidedLabel(1))
    , _quantity(new QLabel)
{
    setObjectName(QStringLiteral("cartLine"));
    // The card's white background hides what a swipe uncovers behind it.
    setProperty("card", true);

    _name->setObjectName(QStringLiteral("cartLineName"));
    QFont nameFont = FontPalette::body14(this).font;
    nameFont.setWeight(QFont::DemiBold);
    FontPalette::apply(_name, {nameFont, AppColors::darkText});
    _amount->setObjectName(QStringLiteral("cartLineAmount"));
    FontPalette::apply(_amount, {FontPalette::label14(this).font, AppColors::primary});
    _quantity->setObjectName(QStringLiteral("cartLineQuantity"));
    _quantity->setAlignment(Qt::AlignCenter);
    // A floor of 26 pixels gives short quantities the same room, so the minus and plus buttons
    // stay put while a small count changes.
    _quantity->setMinimumWidth(26);
    FontPalette::apply(_quantity, FontPalette::h16w600(this));

    QToolButton* remove = lineButton(CounterGlyph::deleteOutline, AppColors::error,
                                     QStringLiteral("Remove"), QStringLiteral("removeLineButton"));
    QToolButton* minus = lineButton(CounterGlyph::minus, AppColors::primary,
                                    QStringLiteral("Decrease"), QStringLiteral("decrementButton"));
    QToolButton* plus = lineButton(MaterialGlyph::add, AppColors::primary,
                                   QStringLiteral("Increase"), QStringLiteral("incrementButton"));
    connect(remove, &QToolButton::clicked, this, &CartLineTile::removeClicked);
    connect(minus, &QToolButton::clicked, this, &CartLineTile::decrementClicked);
    connect(plus, &QToolButton::clicked, this, &CartLineTile::incrementClicked);

    // Name and delete button above, amount and quantity below: in a narrow cart the name and
    // the amount keep most of the width.
    auto* stepper = new QHBoxLayout;
    stepper->setSpacing(6);
    stepper->addWidget(minus);
    stepper->addWidget(_quantity);
    stepper->addWidget(plus);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(12, 8, 8, 8);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(4);
    layout->addWidget(_name, 0, 0);
    layout->addWidget(remove, 0, 1, Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(_amount, 1, 0, Qt::AlignVCenter);
    layout->addLayout(stepper, 1, 1, Qt::AlignRight);
    // Only column 0 stretches. The name and amount take all spare width, and the buttons' column
    // stays as narrow as they are.
    layout->setColumnStretch(0, 1);
}

void CartLineTile::setLine(const CartItemPtr& line)
{
    // Only the pointers are compared: rendering the very same item object again skips refilling
    // the texts.
    if (line == _line) {
        return;
    }
    _line = line;
    // The texts come from the item itself: its stored name, its lineTotal as an amount and its
    // effectiveQty as the count.
    _name->setFullText(line->productNameSnapshot);
    _amount->setFullText(CounterText::amount(line->lineTotal()));
    _quantity->setText(QString::number(line->effectiveQty()));
}
