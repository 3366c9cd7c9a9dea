#include "shared/ui/after_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Carries the work as a child of the widget: posted events die with their receiver.
class FrameWork final : public QObject {
public:
    FrameWork(QWidget* shown, std::function<void()> work)
        : QObject(shown)
        , _work(std::move(work))
    {
        QWidget* window = shown->window();
        if (window->windowHandle() != nullptr && window->windowHandle()->isExposed()) {
            _queue();
        } else {
            // A window's first frame waits for the window system; it is the window's first paint.
            window->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            _queue();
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

    std::function<void()> _work;
};

} // namespace

void runAfterFrame(QWidget* shown, std::function<void()> work)
{
    new FrameWork(shown, std::move(work));
}
