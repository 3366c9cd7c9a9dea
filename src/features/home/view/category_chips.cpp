/*
 * Shows the categories as a row of chip buttons that scrolls sideways. setChips rebuilds the
 * buttons only when the list of names differs from the last one. It then flips the "selected"
 * property on chips whose state changed and repolishes them, so the style sheet's
 * [selected="true"] rule fills the selected chip. A click emits chipTapped with the chip's
 * position in the list.
 */
#include "features/home/view/category_chips.h"

#include "shared/ui/app_colors.h"
#include "shared/ui/app_media_query.h"
#include "shared/ui/font_palette.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace {

// The font size is the responsive size for 14 converted to points and written with two decimals.
// It fills %5, the last of the five arguments.
QString chipStyleSheet(const QWidget* context)
{
    const QString fontSize =
        QString::number(AppMediaQuery::pointSizeFor(FontPalette::rs(context, 14)), 'f', 2);
    return QStringLiteral(
               "QPushButton#categoryChip { background: %1; color: %2; border: 1px solid %3;"
               " border-radius: 18px; padding: 7px 16px; font-size: %5pt; font-weight: 500; }"
               "QPushButton#categoryChip:hover { border-color: %4; }"
               "QPushButton#categoryChip:focus { border: 2px solid %4; padding: 6px 15px; }"
               "QPushButton#categoryChip[selected=\"true\"] { background: %4; color: %1;"
               " border-color: %4; font-weight: 700; }"
               "QScrollBar:horizontal { height: 6px; background: transparent; }"
               "QScrollBar::handle:horizontal { background: %3; border-radius: 3px; min-width: "
               "24px; }"
               "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }")
        .arg(AppColors::surface.name(), AppColors::darkText.name(), AppColors::outline.name(),
             AppColors::primary.name(), fontSize);
}

} // namespace

CategoryChips::CategoryChips(QWidget* parent)
    : QScrollArea(parent)
    , _row(new QWidget)
    , _layout(new QHBoxLayout(_row))
{
    setObjectName(QStringLiteral("categoryChips"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Vertically the area is fixed; _rebuild sets its height from the chips.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(8);
    _layout->addStretch();
    setWidget(_row);
    // The first rule makes the scroll area and the row inside its viewport transparent, so only
    // the chips are painted.
    setStyleSheet(QStringLiteral(
                      "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }") +
                  chipStyleSheet(this));
}

void CategoryChips::setChips(const QStringList& categories, int selectedIndex)
{
    // The lists are compared by value. The same names in the same order keep the existing buttons,
    // and with them any focus.
    if (categories != _categories) {
        _rebuild(categories);
    }
    for (int index = 0; index < _chips.size(); ++index) {
        QPushButton* chip = _chips.at(index);
        const bool selected = index == selectedIndex;
        // Only chips whose state changes are repolished. Moving the selection from chip 0 to chip
        // 2 touches just those two, and a selectedIndex outside the list leaves every chip
        // unselected.
        if (chip->property("selected").toBool() != selected) {
            chip->setProperty("selected", selected);
            // Property selectors are matched when a widget is polished.
            chip->style()->unpolish(chip);
            chip->style()->polish(chip);
        }
    }
}

void CategoryChips::_rebuild(const QStringList& categories)
{
    _categories = categories;
    for (QPushButton* chip : std::as_const(_chips)) {
        // A chip may be rebuilt away from inside its own click.
        chip->hide();
        chip->deleteLater();
    }
    // The old pointers are dropped here; the widgets themselves go once control is back in the
    // event loop.
    _chips.clear();
    for (int index = 0; index < categories.size(); ++index) {
        auto* chip = new QPushButton(categories.at(index), _row);
        chip->setObjectName(QStringLiteral("categoryChip"));
        chip->setAccessibleName(categories.at(index));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setProperty("selected", false);
        // The index is fixed when the chip is made, which stays correct because any change to the
        // list rebuilds every chip.
        connect(chip, &QPushButton::clicked, this, [this, index] { emit chipTapped(index); });
        // Inserting at the chip's position keeps the trailing stretch last, so the chips pack to
        // the left.
        _layout->insertWidget(index, chip);
        _chips.append(chip);
    }
    // The height comes from the first chip's size hint. A 36-pixel chip gives an area 46 pixels
    // tall, and an empty list gives 10.
    const int chipHeight = _chips.isEmpty() ? 0 : _chips.first()->sizeHint().height();
    // Room for the thin scroll bar below the chips, so it never covers them.
    setFixedHeight(chipHeight + 10);
}
