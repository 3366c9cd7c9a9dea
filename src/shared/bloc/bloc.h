#pragma once

#include "shared/bloc/bloc_base.h"

#include <QCoroTask>

#include <functional>
#include <utility>

// A state machine: events in, immutable states out.
//
// Derived classes implement _onEvent, which dispatches an event to its handler. A synchronous
// handler calls emitState directly; a handler that waits is a coroutine started with run(), so
// handlers may interleave at their waits. State must be equality-comparable, and a free function
// toString(const Event&), found by argument-dependent lookup, gives an event's text form
// ("PosEvent.started()").
template <typename State, typename Event>
class Bloc : public BlocBase {
public:
    using Listener = std::function<void(const State& previous, const State& current)>;

    const State& state() const { return _state; }

    void add(Event event)
    {
        if (isClosed()) {
            return;
        }
        observer().onEvent(*this, toString(event));
        _onEvent(std::move(event));
    }

    // Calls listener with the previous and the current state each time a state is published,
    // for as long as receiver lives.
    QMetaObject::Connection listen(QObject* receiver, Listener listener)
    {
        return connect(this, &BlocBase::stateChanged, receiver,
                       [this, listener = std::move(listener)] { listener(_previous, _state); });
    }

protected:
    explicit Bloc(State initial, QObject* parent = nullptr)
        : BlocBase(parent)
        , _state(initial)
        , _previous(std::move(initial))
    {
        observer().onCreate(*this);
    }

    virtual void _onEvent(Event event) = 0;

    // Publishes next. The first call always publishes; later calls publish only a state that
    // differs from the current one. Nothing is published once the state machine is closed.
    void emitState(State next)
    {
        if (isClosed() || (_hasEmitted && next == _state)) {
            return;
        }
        _hasEmitted = true;
        _previous = std::exchange(_state, std::move(next));
        observer().onChange(*this);
        emit stateChanged();
    }

private:
    State _state;
    State _previous;
    bool _hasEmitted = false;
};
