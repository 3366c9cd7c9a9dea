#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

// Callbacks that each stop with their receiver, called in the order they were added.
//
// notify calls the callbacks present when it starts. A callback may add another one or destroy
// a receiver: one added meanwhile waits for the next notification, and one whose receiver is
// gone by the time its turn comes is skipped.
template <typename... Args> class Subscribers {
public:
    using Callback = std::function<void(Args...)>;

    void add(QObject* receiver, Callback callback)
    {
        _subscriptions.push_back({QPointer<QObject>(receiver), std::move(callback)});
    }

    void notify(Args... args)
    {
        std::erase_if(_subscriptions, [](const Subscription& s) { return s.receiver.isNull(); });
        const std::vector<Subscription> present = _subscriptions;
        for (const Subscription& subscription : present) {
            if (!subscription.receiver.isNull()) {
                subscription.callback(args...);
            }
        }
    }

private:
    struct Subscription {
        QPointer<QObject> receiver;
        Callback callback;
    };

    std::vector<Subscription> _subscriptions;
};
