#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>

class QAbstractItemView;

// Turns the left button's presses and releases on an item view into taps: a release over the item
// the press went down on. Unlike QAbstractItemView::clicked, which Qt does not emit for the press
// that forms a double click, every press and release counts, so quick repeated taps each act.
class ItemTaps final : public QObject {
    Q_OBJECT

public:
    // Watches `view`'s viewport; lives as long as the view.
    explicit ItemTaps(QAbstractItemView* view);

signals:
    // `position` is where the release was, in viewport coordinates.
    void tapped(const QModelIndex& index, const QPoint& position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* _view;
    QPersistentModelIndex _pressed;
};
