/*
 * Each wait sets one deadline from its limit, then loops. While the socket is not yet where the
 * wait wants it, it awaits a SignalWait on the relevant signals with whatever time is left, then
 * checks the state again after every wake, because a signal only says that something changed. The
 * waits keep no state of their own beyond the socket they are given.
 */
#include "printing/transports/socket_waits.h"

#include "printing/transports/signal_wait.h"

#include <QAbstractSocket>
#include <QDeadlineTimer>

namespace socketwaits {
namespace {

std::chrono::milliseconds remaining(const QDeadlineTimer& deadline)
{
    // After the deadline has passed this is 0, so SignalWait's timer fires at once and the loop's
    // next wait reports the time-out.
    return std::chrono::milliseconds(deadline.remainingTime());
}

} // namespace

QCoro::Task<ConnectOutcome> connect(QAbstractSocket* socket, QHostAddress address, quint16 port,
                                    std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    socket->connectToHost(address, port);
    // Waiting for connected() alone would let a refused connection run into the time limit, so
    // every state change is looked at.
    while (socket->state() != QAbstractSocket::ConnectedState &&
           socket->state() != QAbstractSocket::UnconnectedState) {
        SignalWait changed(remaining(deadline));
        changed.on(socket, &QAbstractSocket::stateChanged);
        const bool changedInTime = co_await std::move(changed);
        if (!changedInTime) {
            // Aborting ends the half-open attempt, so the socket is unconnected when the caller
            // sees timedOut.
            socket->abort();
            co_return ConnectOutcome::timedOut;
        }
    }
    // The loop leaves only in the connected or unconnected state; unconnected here means the
    // attempt was refused or failed.
    co_return socket->state() == QAbstractSocket::ConnectedState ? ConnectOutcome::connected
                                                                 : ConnectOutcome::failed;
}

QCoro::Task<FlushOutcome> flush(QAbstractSocket* socket, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    // bytesWritten() means the bytes reached the system, so the buffer is watched until empty.
    while (socket->bytesToWrite() > 0 && socket->state() == QAbstractSocket::ConnectedState) {
        SignalWait progress(remaining(deadline));
        progress.on(socket, &QIODevice::bytesWritten).on(socket, &QAbstractSocket::stateChanged);
        const bool progressedInTime = co_await std::move(progress);
        if (!progressedInTime) {
            co_return FlushOutcome::timedOut;
        }
    }
    co_return socket->state() == QAbstractSocket::ConnectedState ? FlushOutcome::flushed
                                                                 : FlushOutcome::closed;
}

QCoro::Task<QByteArray> ask(QAbstractSocket* socket, QByteArray request, qsizetype answerLength,
                            std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    // Stale bytes are discarded first, so that what is read afterwards answers this request.
    socket->readAll();
    socket->write(request);
    while (socket->bytesAvailable() < answerLength &&
           socket->state() == QAbstractSocket::ConnectedState) {
        SignalWait answered(remaining(deadline));
        answered.on(socket, &QIODevice::readyRead).on(socket, &QAbstractSocket::stateChanged);
        const bool answeredInTime = co_await std::move(answered);
        if (!answeredInTime) {
            // A time-out is not an error here: whatever arrived is still returned below.
            break;
        }
    }
    // read gives at most answerLength bytes, so with a two-byte answer of which only the first
    // arrived, the caller gets one byte.
    co_return socket->read(answerLength);
}

QCoro::Task<void> close(QAbstractSocket* socket, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    socket->disconnectFromHost();
    while (socket->state() != QAbstractSocket::UnconnectedState) {
        SignalWait closed(remaining(deadline));
        closed.on(socket, &QAbstractSocket::stateChanged);
        const bool closedInTime = co_await std::move(closed);
        if (!closedInTime) {
            // Running out of time aborts the connection and returns normally, so the socket ends
            // up unconnected either way.
            socket->abort();
            co_return;
        }
    }
}

} // namespace socketwaits
