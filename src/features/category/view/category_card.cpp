/*
 * Builds one category card: a framed surface holding the name, a caption, an edit button and a
 * delete button, wrapped in SwipeToRemove. The constructor finds the two buttons on the built
 * surface by object name and forwards their clicks, along with the swipe's removeRequested, as the
 * card's editRequested and deleteRequested signals. None of these removes the card.
 */
#include "features/category/view/category_card.h"

#include "shared/ui/material_glyph.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/font_palette.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int glyphSize = 20;
constexpr int editButtonSize = 40;

QPushButton* editButton(QWidget* parent)
{
    // The button shows only an icon, so the label is reused as its tooltip and accessible name.
    const QString label = QStringLiteral("Edit");
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("editCategoryButton"));
    button->setToolTip(label);
    button->setAccessibleName(label);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(MaterialGlyph::icon(MaterialGlyph::pencil, AppColors::primary, glyphSize));
    button->setIconSize(QSize(glyphSize, glyphSize));
    button->setFixedSize(editButtonSize, editButtonSize);
    const QColor tint = AppColors::primary;
    // The tint's channels go in as rgba with a percentage alpha; a radius of half the 40-dot size
    // makes the button round.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: rgba(%1, %2, %3, 10%); border-radius: %4px;"
                       " padding: 0; }"
                       "QPushButton:hover { background: rgba(%1, %2, %3, 18%); }"
                       "QPushButton:focus { border: 2px solid %5; }")
            .arg(tint.red())
            .arg(tint.green())
            .arg(tint.blue())
            .arg(editButtonSize / 2)
            .arg(AppColors::primary.name()));
    return button;
}

QPushButton* deleteButton(QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("Delete"), parent);
    button->setObjectName(QStringLiteral("deleteCategoryButton"));
    button->setAccessibleName(button->text());
    button->setCursor(Qt::PointingHandCursor);
    // The bin is two dots smaller, 18, and white on the red error colour.
    button->setIcon(MaterialGlyph::icon(MaterialGlyph::bin, AppColors::surface, glyphSize - 2));
    button->setIconSize(QSize(glyphSize - 2, glyphSize - 2));
    // On focus the 2px border takes two dots from each padding (8 to 6, 14 to 12), so the button
    // keeps its size.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border-radius: 10px;"
                                         " padding: 8px 14px; }"
                                         "QPushButton:hover { background: %2; }"
                                         "QPushButton:focus { border: 2px solid %3; "
                                         "padding: 6px 12px; }")
                              .arg(AppColors::error.name(), AppColors::error.lighter(110).name(),
                                   AppColors::secondary.name()));
    return button;
}

} // namespace

// _buildSurface runs before _category is set, so it reads the argument, which must not be null.
CategoryCard::CategoryCard(CategoryPtr category, QWidget* parent)
    : SwipeToRemove(_buildSurface(*category, parent),
                    {.cornerRadius = 16, .binGlyph = MaterialGlyph::bin, .springBackAfterRemoval = true},
                    parent)
    , _category(std::move(category))
{
    setObjectName(QStringLiteral("categoryCard"));
    setAccessibleName(_category->name);
    setAccessibleDescription(QStringLiteral("Category"));
    // The swipe only asks: the card stays until a reload after a confirmed delete.
    connect(this, &SwipeToRemove::removeRequested, this, &CategoryCard::deleteRequested);
    // The lookups rely on the object names set in editButton and deleteButton; renaming either
    // breaks its connection.
    connect(findChild<QPushButton*>(QStringLiteral("editCategoryButton")), &QPushButton::clicked,
            this, &CategoryCard::editRequested);
    connect(findChild<QPushButton*>(QStringLiteral("deleteCategoryButton")), &QPushButton::clicked,
            this, &CategoryCard::deleteRequested);
}

QFrame* CategoryCard::_buildSurface(const CategoryModel& category, QWidget* context)
{
    // Built without a parent; the context widget is used only for font sizing.
    auto* surface = new QFrame;
    surface->setObjectName(QStringLiteral("categoryCardSurface"));
    surface->setProperty("card", true);

    auto* name = new QLabel(category.name, surface);
    name->setObjectName(QStringLiteral("categoryName"));
    // Plain text, so a name containing markup shows as typed.
    name->setTextFormat(Qt::PlainText);
    FontPalette::apply(
        name, {FontPalette::font(FontPalette::rs(context, 16), QFont::Bold), AppColors::darkText});
    auto* kind = new QLabel(QStringLiteral("Category"), surface);
    FontPalette::apply(kind, FontPalette::body12(context));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(name);
    texts->addWidget(kind);

    auto* layout = new QHBoxLayout(surface);
    layout->setContentsMargins(20, 14, 16, 14);
    layout->setSpacing(12);
    // Stretch 1 gives the text column the spare width and keeps both buttons at their own sizes on
    // the right.
    layout->addLayout(texts, 1);
    layout->addWidget(editButton(surface));
    layout->addWidget(deleteButton(surface));
    return surface;
}
