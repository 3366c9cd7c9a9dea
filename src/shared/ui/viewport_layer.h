#pragma once

#include <QRect>
#include <QWidget>

class QAbstractScrollArea;

// Shows a widget over a scroll area's viewport, moving with the content and cut to the viewport,
// as if it lay inside it. It is a sibling of the scroll area, not a child of the viewport: an item
// view's accessible interface lists only its items, so a widget inside the viewport would be out
// of reach of screen readers and automation; here it is in the window's accessibility tree and
// on the Tab chain. Wheel turns over it scroll the area.
class ViewportLayer final : public QWidget {
    Q_OBJECT

public:
    // Takes ownership of `content`; goes with `area` wherever it is put, and away with it.
    ViewportLayer(QAbstractScrollArea* area, QWidget* content);

    // Shows the content at `rect`, in viewport coordinates; an empty rect hides it.
    void place(const QRect& rect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void _update();

    QAbstractScrollArea* _area;
    QWidget* _content;
    QRect _rect;
};
