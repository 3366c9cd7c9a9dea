/*
 * Lays out a column of a fixed-height top bar holding the title, above MainPadding wrapping the
 * content, which takes the remaining height. The optional button sits in no layout: it is a raised
 * direct child placed by hand on every resize. The title font is restyled now and on each
 * window-size change.
 */
#include "shared/ui/responsive_page_scaffold.h"

#include "shared/ui/floating_bar_metrics.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/main_padding.h"
#include "shared/ui/window_size_watcher.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ResponsivePageScaffold::ResponsivePageScaffold(const QString& title, QWidget* child,
                                               QWidget* floatingActionButton, QWidget* parent)
    : QWidget(parent)
    , _title(new QLabel(title))
    , _floatingActionButton(floatingActionButton)
{
    auto* topBar = new QWidget;
    topBar->setObjectName(QStringLiteral("pageTopBar"));
    // Plain widgets draw a style sheet background only when asked to.
    topBar->setAttribute(Qt::WA_StyledBackground);
    topBar->setFixedHeight(topBarHeight);
    _title->setObjectName(QStringLiteral("pageTitle"));
    auto* topBarLayout = new QHBoxLayout(topBar);
    topBarLayout->setContentsMargins(16, 0, 16, 0);
    topBarLayout->addWidget(_title);
    topBarLayout->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(topBar);
    // Stretch 1 gives the content all the height below the bar.
    layout->addWidget(new MainPadding(child), 1);

    if (_floatingActionButton != nullptr) {
        // As a plain child outside any layout, the button floats over the content; raise puts it
        // above the bar and the content.
        _floatingActionButton->setParent(this);
        _floatingActionButton->raise();
    }
    connect(new WindowSizeWatcher(this), &WindowSizeWatcher::windowSizeChanged, this,
            &ResponsivePageScaffold::_applyTitleStyle);
    // Applied now as well as on each later size change, so the title is styled from the start.
    _applyTitleStyle();
}

void ResponsivePageScaffold::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The base handler runs first; placement then uses the new width() and height().
    _placeFloatingActionButton();
}

void ResponsivePageScaffold::_applyTitleStyle()
{
    FontPalette::apply(_title, FontPalette::h22w700(this));
}

void ResponsivePageScaffold::_placeFloatingActionButton()
{
    if (_floatingActionButton == nullptr) {
        return;
    }
    const QSize size = _floatingActionButton->sizeHint();
    // The button clears the navigation bar's covered height plus the margin. With a 56×56 hint on
    // a 400-wide page, x = 400 − 16 − 56 = 328.
    const int bottomClearance = FloatingBarMetrics::coveredHeight + floatingActionButtonMargin;
    _floatingActionButton->setGeometry(width() - floatingActionButtonMargin - size.width(),
                                       height() - bottomClearance - size.height(), size.width(),
                                       size.height());
}
