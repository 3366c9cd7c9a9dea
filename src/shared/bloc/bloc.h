#pragma once

#include "shared/bloc/bloc_base.h"
#include "shared/bloc/subscribers.h"

#include <QCoroTask>

#include <type_traits>
#include <utility>

// The effect type of a state machine that tells its screens nothing once.
struct NoEffect {};

// A state machine: events in, immutable states out, and effects (what its screens are told once,
// such as a notice) beside the states.
//
// Derived classes implement _onEvent, which dispatches an event to its handler. A synchronous
// handler calls emitState directly; a handler that waits is a coroutine started with run(), so
// handlers may interleave at their waits. State must be equality-comparable, and a free function
// toString(const Event&), found by argument-dependent lookup, gives an event's text form
// ("PosEvent.started()").
template <typename State, typename Event, typename Effect = NoEffect>
class Bloc : public BlocBase {
public:
    using Listener = std::function<void(const State& previous, const State& current)>;
    using EffectListener = std::function<void(const Effect& effect)>;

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
        _listeners.add(receiver, std::move(listener));
    }

    // Calls listener with each effect emitted from now on, for as long as receiver lives. An
    // effect is never kept: a listener added later does not get it, and no state brings it back.
    void listenEffects(QObject* receiver, EffectListener listener)
        requires(!std::is_same_v<Effect, NoEffect>)
    {
        _effectListeners.add(receiver, std::move(listener));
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
        _listeners.notify(previous, current);
    }

    // Delivers effect once to each effect listener present now, right away. Emitted after the
    // state it belongs with, so screens have drawn that state when they are told. Nothing is
    // delivered once the state machine is closed.
    void emitEffect(const Effect& effect)
        requires(!std::is_same_v<Effect, NoEffect>)
    {
        if (!isClosed()) {
            _effectListeners.notify(effect);
        }
    }

private:
    State _state;
    bool _hasEmitted = false;
    Subscribers<const State&, const State&> _listeners;
    Subscribers<const Effect&> _effectListeners;
};
