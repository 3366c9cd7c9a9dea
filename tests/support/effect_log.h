#pragma once

#include "shared/result/notice.h"

#include <QList>
#include <QObject>

#include <ostream>

// Every effect a state machine tells from the moment the log is made, in order.
template <typename Effect> class EffectLog {
public:
    template <typename Bloc> explicit EffectLog(Bloc& bloc)
    {
        bloc.listenEffects(&_receiver, [this](const Effect& effect) { told.append(effect); });
    }
    EffectLog(const EffectLog&) = delete;
    EffectLog& operator=(const EffectLog&) = delete;

    // Takes what was told so far, leaving the log empty.
    QList<Effect> take() { return std::exchange(told, {}); }

    QList<Effect> told;

private:
    QObject _receiver;
};

inline void PrintTo(const Notice& notice, std::ostream* out)
{
    *out << (notice.isError() ? "error" : "success") << " \"" << notice.text.toStdString() << '"';
    if (notice.failureKind) {
        *out << " of kind " << static_cast<int>(*notice.failureKind);
    }
}
