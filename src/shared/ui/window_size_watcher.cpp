/*
 * Filters both the widget and its sizing window. A show or reparent of the widget picks the window
 * again and emits. A resize of the picked window also emits.
 */
#include "shared/ui/window_size_watcher.h"

#include "shared/ui/responsive.h"

#include <QEvent>
#include <QWidget>

WindowSizeWatcher::WindowSizeWatcher(QWidget* widget)
    : QObject(widget)
    , _widget(widget)
{
    _widget->installEventFilter(this);
    _watchSizingWindow();
}

bool WindowSizeWatcher::eventFilter(QObject* watched, QEvent* event)
{
    const bool placed = event->type() == QEvent::Show || event->type() == QEvent::ParentChange;
    if (watched == _widget && placed) {
        _watchSizingWindow();
        emit windowSizeChanged();
    } else if (watched == _window && event->type() == QEvent::Resize) {
        emit windowSizeChanged();
    }
    return false;
}

void WindowSizeWatcher::_watchSizingWindow()
{
    // The deciding window is never changed through this pointer; the filter needs a mutable one.
    auto* window = const_cast<QWidget*>(Responsive::sizingWindow(_widget));
    if (window == _window) {
        return;
    }
    // The filter on the widget itself stays for the watcher's whole life, so it is never removed
    // here, even when the widget is its own sizing window.
    if (_window != nullptr && _window != _widget) {
        _window->removeEventFilter(this);
    }
    _window = window;
    if (_window != nullptr && _window != _widget) {
        _window->installEventFilter(this);
    }
}
