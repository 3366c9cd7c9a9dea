#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Tells a widget that the window deciding its responsive sizes (Responsive::sizingWindow) may
// have a new size: that window was resized, or the widget was shown or moved to another parent.
class WindowSizeWatcher final : public QObject {
    Q_OBJECT

public:
    // Watches on behalf of `widget`, which owns the watcher.
    explicit WindowSizeWatcher(QWidget* widget);

signals:
    void windowSizeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _watchSizingWindow();

    QWidget* _widget;
    QPointer<QWidget> _window;
};
