/*
 * Lays out two widgets in one box layout whose direction follows the available width, and fixes
 * both to the height that suits that direction. The constructor arranges them once for the
 * starting width, and every resize arranges them again.
 */
#include "features/report/view/adaptive_card_pair.h"

#include <QBoxLayout>
#include <QResizeEvent>

AdaptiveCardPair::AdaptiveCardPair(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent)
    , _first(first)
    , _second(second)
    , _layout(new QBoxLayout(QBoxLayout::TopToBottom, this))
{
    setObjectName(QStringLiteral("reportCards"));
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(spacing);
    _layout->addWidget(_first, 6);
    _layout->addWidget(_second, 4);
    _arrange(width());
}

void AdaptiveCardPair::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The width comes from the event, so 901 pixels lays the pair out left to right at 320 high,
    // and 900 stacks them at 280 high.
    _arrange(event->size().width());
}

void AdaptiveCardPair::_arrange(int availableWidth)
{
    const bool sideBySide = isSideBySide(availableWidth);
    _layout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const int height = sideBySide ? sideBySideHeight : stackedHeight;
    _first->setFixedHeight(height);
    _second->setFixedHeight(height);
}
