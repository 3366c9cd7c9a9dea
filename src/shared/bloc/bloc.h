#pragma once

#include "shared/bloc/bloc_base.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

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
    // for as long as receiver lives. Every listener of one emission gets that emission's pair,
    // even when an earlier listener adds an event that publishes the next state meanwhile.
    void listen(QObject* receiver, Listener listener)
    {
        _listeners.push_back({QPointer<QObject>(receiver), std::move(listener)});
    }

protected:
    explicit Bloc(State initial, QObject* parent = nullptr)
        : BlocBase(parent)
        , _state(std::move(initial))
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
        const State previous = std::exchange(_state, std::move(next));
        const State current = _state;
        observer().onChange(*this);
        _notifyListeners(previous, current);
    }

private:
    struct Subscription {
        QPointer<QObject> receiver;
        Listener listener;
    };

    void _notifyListeners(const State& previous, const State& current)
    {
        std::erase_if(_listeners, [](const Subscription& s) { return s.receiver.isNull(); });
        // A listener may subscribe another one or destroy a receiver: work on a copy, and skip
        // receivers that are gone by the time their turn comes.
        const std::vector<Subscription> subscriptions = _listeners;
        for (const Subscription& subscription : subscriptions) {
            if (!subscription.receiver.isNull()) {
                subscription.listener(previous, current);
            }
        }
    }

    State _state;
    bool _hasEmitted = false;
    std::vector<Subscription> _listeners;
};
