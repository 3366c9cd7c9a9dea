#include "features/category/view/category_card.h"

#include "features/products/view/material_glyph.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/font_palette.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace {

constexpr int glyphSize = 20;
constexpr int editButtonSize = 40;
constexpr int binInset = 24;

QPushButton* editButton(QWidget* parent)
{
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
    button->setIcon(MaterialGlyph::icon(MaterialGlyph::bin, AppColors::surface, glyphSize - 2));
    button->setIconSize(QSize(glyphSize - 2, glyphSize - 2));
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

CategoryCard::CategoryCard(CategoryPtr category, QWidget* parent)
    : QWidget(parent)
    , _category(std::move(category))
    , _surface(_buildSurface())
    , _springBack(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("categoryCard"));
    setAccessibleName(_category->name);
    setAccessibleDescription(QStringLiteral("Category"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _springBack->setDuration(250);
    _springBack->setEasingCurve(QEasingCurve::OutCubic);
    connect(_springBack, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { _setSwipeOffset(value.toDouble()); });
}

QFrame* CategoryCard::_buildSurface()
{
    auto* surface = new QFrame(this);
    surface->setObjectName(QStringLiteral("categoryCardSurface"));
    surface->setProperty("card", true);

    auto* name = new QLabel(_category->name, surface);
    name->setObjectName(QStringLiteral("categoryName"));
    FontPalette::apply(
        name, {FontPalette::font(FontPalette::rs(this, 16), QFont::Bold), AppColors::darkText});
    auto* kind = new QLabel(QStringLiteral("Category"), surface);
    FontPalette::apply(kind, FontPalette::body12(this));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(name);
    texts->addWidget(kind);

    QPushButton* edit = editButton(surface);
    QPushButton* remove = deleteButton(surface);
    connect(edit, &QPushButton::clicked, this, &CategoryCard::editRequested);
    connect(remove, &QPushButton::clicked, this, &CategoryCard::deleteRequested);

    auto* layout = new QHBoxLayout(surface);
    layout->setContentsMargins(20, 14, 16, 14);
    layout->setSpacing(12);
    layout->addLayout(texts, 1);
    layout->addWidget(edit);
    layout->addWidget(remove);
    return surface;
}

QSize CategoryCard::sizeHint() const { return _surface->sizeHint(); }

QSize CategoryCard::minimumSizeHint() const { return _surface->minimumSizeHint(); }

void CategoryCard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    _springBack->stop();
    _pressX = event->position().x() + _swipeOffset;
}

void CategoryCard::mouseMoveEvent(QMouseEvent* event)
{
    if (!_pressX) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Only a pull to the left moves the card.
    _setSwipeOffset(std::clamp(*_pressX - event->position().x(), 0.0, double(width())));
}

void CategoryCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (!_pressX || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    _pressX.reset();
    const bool passedThreshold = _swipeOffset >= width() * swipeThreshold;
    _springBack->setStartValue(_swipeOffset);
    _springBack->setEndValue(0.0);
    _springBack->start();
    if (passedThreshold) {
        emit deleteRequested();
    }
}

void CategoryCard::paintEvent(QPaintEvent* /*event*/)
{
    if (_swipeOffset <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::error);
    painter.drawRoundedRect(QRectF(rect()), 16, 16);
    const QRectF binBox(width() - binInset - 24, 0, 24, height());
    MaterialGlyph::paint(painter, binBox, MaterialGlyph::bin, AppColors::surface, 24);
}

void CategoryCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _surface->setGeometry(static_cast<int>(-_swipeOffset), 0, width(), height());
}

void CategoryCard::_setSwipeOffset(double offset)
{
    _swipeOffset = offset;
    _surface->move(static_cast<int>(-offset), 0);
    update();
}
