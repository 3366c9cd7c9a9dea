#include "shared/ui/after_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Carries the work as a child of the widget: posted events die with their receiver.
class FrameWork final : public QObject {
public:
    FrameWork(QWidget* shown, std::function<void()> work, std::chrono::milliseconds longestWait)
        : QObject(shown)
        , _work(std::move(work))
    {
        QWidget* window = shown->window();
        if (window->windowHandle() != nullptr && window->windowHandle()->isExposed()) {
            _queue();
            return;
        }
        // A window's first frame waits for the window system; it is the window's first paint.
        _window = window;
        window->installEventFilter(this);
        QTimer::singleShot(longestWait, this, [this] { _stopWaiting(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            _stopWaiting();
        }
        return false;
    }

    bool event(QEvent* event) override
    {
        if (event->type() != eventType()) {
            return QObject::event(event);
        }
        deleteLater();
        _work();
        return true;
    }

private:
    static QEvent::Type eventType()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    // Showing queues the repaint at low priority; below that, the work comes after the frame.
    void _queue()
    {
        QCoreApplication::postEvent(this, new QEvent(eventType()), Qt::LowEventPriority - 1);
    }

    void _stopWaiting()
    {
        if (_window == nullptr) {
            return;
        }
        _window->removeEventFilter(this);
        _window = nullptr;
        _queue();
    }

    std::function<void()> _work;
    // The window whose first frame is awaited; none once the wait is over.
    QPointer<QWidget> _window;
};

} // namespace

void runAfterFrame(QWidget* shown, std::function<void()> work,
                   std::chrono::milliseconds longestWait)
{
    new FrameWork(shown, std::move(work), longestWait);
}
