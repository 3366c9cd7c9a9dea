/*
 * Defers a one-shot load until after a frame: each show schedules at most one check, and that
 * check runs the callback only if the widget is still visible.
 */
#include "shared/ui/tab_data_loader.h"

#include "shared/ui/after_frame.h"

#include <QVBoxLayout>

TabDataLoader::TabDataLoader(std::function<void()> onLoad, QWidget* child, QWidget* parent)
    : QWidget(parent)
    , _onLoad(std::move(onLoad))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

void TabDataLoader::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (_loaded || _loadPending) {
        return;
    }
    _loadPending = true;
    runAfterFrame(this, [this] { _loadIfStillShown(); });
}

void TabDataLoader::_loadIfStillShown()
{
    // Cleared first, so that a later show can schedule again when this check finds the widget
    // hidden.
    _loadPending = false;
    if (!isVisible()) {
        return;
    }
    _loaded = true;
    _onLoad();
}
