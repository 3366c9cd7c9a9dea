#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <coroutine>
#include <memory>

// An awaitable that resumes the waiting coroutine on the first of several signals, or when the
// time is up; co_await gives true when a signal came. The coroutine is resumed from the event
// loop, never inside the signal's emission, so whoever resumes may delete or change the sender.
// Senders in other threads work too: their signals are queued to this thread.
//
//     SignalWait progress(limit);
//     progress.on(socket, &QIODevice::bytesWritten).on(socket, &QAbstractSocket::stateChanged);
//     const bool progressed = co_await std::move(progress);
//     if (!progressed) { ... the time is up ... }
//
// (Keep co_await out of if and switch conditions: g++ 12 mishandles the temporaries there and
// resumes a destroyed frame.)
//
// Connect every signal before the coroutine can yield, and keep the senders alive until the wait
// ends: a deleted sender simply never signals.
class SignalWait {
public:
    explicit SignalWait(std::chrono::milliseconds limit)
        : _state(std::make_unique<State>())
    {
        _state->timer.setSingleShot(true);
        _state->timer.setInterval(std::max(limit, std::chrono::milliseconds::zero()));
        QObject::connect(&_state->timer, &QTimer::timeout, &_state->context,
                         [state = _state.get()] { state->wake(false); });
    }
    SignalWait(SignalWait&&) noexcept = default;
    SignalWait& operator=(SignalWait&&) noexcept = default;

    template <typename Sender, typename Signal> SignalWait& on(const Sender* sender, Signal signal)
    {
        _state->connections << QObject::connect(sender, signal, &_state->context,
                                                [state = _state.get()] { state->wake(true); });
        return *this;
    }

    bool await_ready() const noexcept { return _state->woken; }

    void await_suspend(std::coroutine_handle<> waiting)
    {
        _state->waiting = waiting;
        _state->timer.start();
    }

    bool await_resume() const noexcept { return _state->signalled; }

private:
    // On the heap, so that the connections stay valid when the awaitable is moved.
    struct State {
        QObject context;
        QTimer timer;
        QList<QMetaObject::Connection> connections;
        std::coroutine_handle<> waiting;
        bool woken = false;
        bool signalled = false;

        void wake(bool bySignal)
        {
            if (woken) {
                return;
            }
            woken = true;
            signalled = bySignal;
            timer.stop();
            for (const QMetaObject::Connection& connection : std::as_const(connections)) {
                QObject::disconnect(connection);
            }
            if (waiting) {
                QMetaObject::invokeMethod(
                    &context, [handle = waiting] { handle.resume(); }, Qt::QueuedConnection);
            }
        }
    };

    std::unique_ptr<State> _state;
};
