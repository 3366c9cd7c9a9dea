/*
 * Wraps one child widget in a vertical layout whose margins follow the window width: they are
 * recomputed through FontPalette::rs whenever the WindowSizeWatcher reports a new window size.
 */
#include "shared/ui/main_padding.h"

#include "shared/ui/font_palette.h"
#include "shared/ui/responsive.h"
#include "shared/ui/window_size_watcher.h"

#include <QVBoxLayout>

#include <cmath>

MainPadding::MainPadding(QWidget* child, QWidget* parent)
    : QWidget(parent)
    , _layout(new QVBoxLayout(this))
{
    _layout->addWidget(child);
    connect(new WindowSizeWatcher(this), &WindowSizeWatcher::windowSizeChanged, this,
            &MainPadding::_updateInsets);
    // Set the margins now as well, so the child is inset before any size change is reported.
    _updateInsets();
}

void MainPadding::_updateInsets()
{
    const int width = Responsive::screenWidth(this);
    // For example, width 1000 is a tablet width, so padding 32 goes to rs with that width, and the
    // result is rounded to whole pixels.
    const int across = static_cast<int>(
        std::lround(FontPalette::rs(width, Responsive::horizontalPagePadding(width))));
    const int down = static_cast<int>(std::lround(FontPalette::rs(width, 8)));
    _layout->setContentsMargins(across, down, across, down);
}
