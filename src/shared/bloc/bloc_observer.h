#pragma once

#include <QString>

#include <exception>

class BlocBase;

// Watches every state machine of the process. The base class does nothing on any notification.
class BlocObserver {
public:
    virtual ~BlocObserver() = default;

    virtual void onCreate(const BlocBase& /*bloc*/) {}
    virtual void onEvent(const BlocBase& /*bloc*/, const QString& /*event*/) {}
    virtual void onChange(const BlocBase& /*bloc*/) {}
    virtual void onError(const BlocBase& /*bloc*/, const std::exception& /*error*/) {}
    virtual void onClose(const BlocBase& /*bloc*/) {}
};
