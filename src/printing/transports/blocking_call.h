#pragma once

#include "printing/transports/signal_wait.h"

#include <QCoroTask>
#include <QThread>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

// Runs a blocking call on a thread of its own and waits for it without blocking the event loop.
// When the limit passes first, throws std::runtime_error and leaves the call to finish in the
// background: the call must bound its own blocking and touch nothing but its own values.
template <typename T>
QCoro::Task<T> runBlocking(std::function<T()> call, std::chrono::milliseconds limit,
                           QString description)
{
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    QThread* thread = QThread::create([call = std::move(call), outcome] {
        try {
            outcome->value = call();
        } catch (...) {
            outcome->error = std::current_exception();
        }
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    SignalWait finished(limit);
    finished.on(thread, &QThread::finished);
    thread->start();
    const bool finishedInTime = co_await std::move(finished);
    if (!finishedInTime) {
        throw std::runtime_error(QStringLiteral("%1 took longer than %2 ms")
                                     .arg(description)
                                     .arg(limit.count())
                                     .toStdString());
    }
    if (outcome->error) {
        std::rethrow_exception(outcome->error);
    }
    co_return std::move(*outcome->value);
}
