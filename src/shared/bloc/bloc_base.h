#pragma once

#include "shared/bloc/bloc_observer.h"

#include <QObject>

namespace QCoro {
template <typename T>
class Task;
}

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

private:
    static QCoro::Task<void> _supervise(QCoro::Task<void> handler, BlocBase* bloc);
    void _handlerFinished();

    bool _closed = false;
    int _runningHandlers = 0;
};
