#pragma once

#include "shared/bloc/bloc_observer.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <type_traits>
#include <utility>

// The part of a state machine that does not depend on its state and event types: the Qt signal,
// the process-wide observer, closing, and the running of coroutine handlers.
class BlocBase : public QObject {
    Q_OBJECT

public:
    ~BlocBase() override;

    // The observer installed for every state machine; a default one that does nothing until
    // setObserver is called. The observer must outlive the state machines.
    static BlocObserver& observer();
    static void setObserver(BlocObserver* observer);

    bool isClosed() const { return _closed; }

    // Stops the state machine: later events are ignored and handlers still waiting publish
    // nothing when they resume.
    void close();

    // Handlers started and not yet finished.
    int runningHandlers() const { return _runningHandlers; }

signals:
    // All running handlers have finished.
    void idle();

protected:
    explicit BlocBase(QObject* parent = nullptr);

    // Runs a coroutine handler to its end without blocking. The handler starts at once and runs
    // until its first wait; handlers may overlap at their waits. An exception that escapes a
    // handler goes to the observer.
    void run(QCoro::Task<void>&& handler);

    // Awaits `task` for a handler and resumes the handler only while this state machine lives.
    // When it was destroyed during the wait, the handler ends right there, its locals released,
    // without touching the freed object. Every co_await in a state machine goes through here:
    //
    //     const bool sent = co_await guarded(_service->send(ticket));
    //
    // The handler is unwound by an exception that is no std::exception and that run() swallows;
    // a `catch (...)` around a guarded wait would stop it, so handlers catch std::exception.
    template <typename T> QCoro::Task<T> guarded(QCoro::Task<T> task)
    {
        return _awaitWhileAlive(std::move(task), QPointer<BlocBase>(this));
    }

private:
    struct _Destroyed {};

    template <typename T>
    static QCoro::Task<T> _awaitWhileAlive(QCoro::Task<T> task, QPointer<BlocBase> bloc)
    {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            _throwIfDestroyed(bloc);
        } else {
            T result = co_await std::move(task);
            _throwIfDestroyed(bloc);
            co_return result;
        }
    }
    static void _throwIfDestroyed(const QPointer<BlocBase>& bloc);
    static QCoro::Task<void> _supervise(QCoro::Task<void> handler, BlocBase* bloc);
    void _handlerFinished();

    bool _closed = false;
    int _runningHandlers = 0;
};
