#pragma once

#include "shared/bloc/bloc_observer.h"
#include "shared/navigation/app_navigator.h"

#include <QStringList>

#include <algorithm>

// Where screens asked to go, in order.
class RecordingNavigator final : public AppNavigator {
public:
    void go(const QString& location, const QVariant& /*extra*/) override { locations.append(location); }

    QStringList locations;
};

// Every event sent to any state machine, in its text form. Install it with
// BlocBase::setObserver and remove it again at the end of the test.
class EventRecorder final : public BlocObserver {
public:
    void onEvent(const BlocBase& /*bloc*/, const QString& event) override { events.append(event); }

    qsizetype count(const QString& prefix) const
    {
        return std::count_if(events.begin(), events.end(),
                             [&prefix](const QString& event) { return event.startsWith(prefix); });
    }

    QStringList events;
};
