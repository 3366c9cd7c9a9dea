/*
 * Keeps a sibling widget over a scroll area's viewport. place stores a rect in viewport
 * coordinates. _update runs again whenever the area moves, resizes, shows, hides or gets a new
 * parent; it clips the rect to the viewport and maps it into their shared parent.
 */
#include "shared/ui/viewport_layer.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QWheelEvent>

ViewportLayer::ViewportLayer(QAbstractScrollArea* area, QWidget* content)
    : QWidget(area->parentWidget())
    , _area(area)
    , _content(content)
{
    setObjectName(area->objectName() + QStringLiteral("Layer"));
    _content->setParent(this);
    hide();
    area->installEventFilter(this);
    connect(area, &QObject::destroyed, this, &QObject::deleteLater);
}

void ViewportLayer::place(const QRect& rect)
{
    _rect = rect;
    _update();
}

bool ViewportLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _area) {
        switch (event->type()) {
        case QEvent::ParentChange:
            setParent(_area->parentWidget());
            _update();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            _update();
            break;
        default:
            break;
        }
    }
    // Returns false so that the area still gets every event it is sent.
    return false;
}

void ViewportLayer::wheelEvent(QWheelEvent* event)
{
    QCoreApplication::sendEvent(_area->viewport(), event);
}

void ViewportLayer::_update()
{
    QWidget* viewport = _area->viewport();
    // The layer covers only the visible part. The content keeps its full size at an offset inside
    // it, so the part cut off lies outside the layer. For example, rect (0,-20,100,50) gives shown
    // (0,0,100,30) and puts the content at (0,-20).
    const QRect shown = _rect & viewport->rect();
    if (shown.isEmpty() || parentWidget() == nullptr || !_area->isVisible()) {
        hide();
        return;
    }
    setGeometry(shown.translated(viewport->mapTo(parentWidget(), QPoint())));
    _content->setGeometry(QRect(_rect.topLeft() - shown.topLeft(), _rect.size()));
    _content->show();
    show();
    raise();
}
