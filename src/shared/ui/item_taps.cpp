/*
 * Watches mouse events on one item view's viewport. A left press or double click records the item
 * under the pointer, and a left release over that same valid item emits tapped. Events are only
 * observed and always passed on.
 */
#include "shared/ui/item_taps.h"

#include <QAbstractItemView>
#include <QMouseEvent>

ItemTaps::ItemTaps(QAbstractItemView* view)
    : QObject(view)
    , _view(view)
{
    // Item views receive mouse events on their viewport, not on the view itself.
    view->viewport()->installEventFilter(this);
}

bool ItemTaps::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The press that forms a double click may come only as the double click.
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (watched != _view->viewport() || (!press && type != QEvent::MouseButtonRelease)) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
        return false;
    }
    const QPoint position = mouse->position().toPoint();
    const QModelIndex index = _view->indexAt(position);
    if (press) {
        // A persistent index follows the item if rows move between press and release, and becomes
        // invalid if the item is removed.
        _pressed = index;
        return false;
    }
    const bool tap = index.isValid() && index == _pressed;
    // The recorded item is cleared on every release, so a later release without a fresh press
    // never counts as a tap.
    _pressed = QPersistentModelIndex();
    if (tap) {
        emit tapped(index, position);
    }
    return false;
}
