#include "shared/ui/tab_data_loader.h"

#include <QCoreApplication>
#include <QVBoxLayout>

TabDataLoader::TabDataLoader(std::function<void()> onLoad, QWidget* child, QWidget* parent)
    : QWidget(parent)
    , _onLoad(std::move(onLoad))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

QEvent::Type TabDataLoader::_afterFirstFrameEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void TabDataLoader::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (_loaded || _loadPending) {
        return;
    }
    _loadPending = true;
    // Showing queues the repaint at low priority; below that, this event is delivered after the
    // frame is drawn. Posted events die with their receiver, so a deleted screen never loads.
    QCoreApplication::postEvent(this, new QEvent(_afterFirstFrameEvent()),
                                Qt::LowEventPriority - 1);
}

bool TabDataLoader::event(QEvent* event)
{
    if (event->type() == _afterFirstFrameEvent()) {
        _loadIfStillShown();
        return true;
    }
    return QWidget::event(event);
}

void TabDataLoader::_loadIfStillShown()
{
    _loadPending = false;
    if (!isVisible()) {
        return;
    }
    _loaded = true;
    _onLoad();
}
