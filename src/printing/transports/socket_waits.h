#pragma once

#include <QCoroTask>
#include <QHostAddress>

#include <chrono>

class QAbstractSocket;

// The waits of a TCP connection, each bounded by its own time limit and none blocking the event
// loop. The socket must outlive the wait.
namespace socketwaits {

enum class ConnectOutcome { connected, failed, timedOut };

// Connects and waits for the attempt to end. A refused connection fails at once instead of
// waiting for the whole limit; on time-out the attempt is aborted.
QCoro::Task<ConnectOutcome> connect(QAbstractSocket* socket, QHostAddress address, quint16 port,
                                    std::chrono::milliseconds limit);

enum class FlushOutcome { flushed, closed, timedOut };

// Waits until every byte written to the socket has been handed to the system.
QCoro::Task<FlushOutcome> flush(QAbstractSocket* socket, std::chrono::milliseconds limit);

// Writes a request and waits for up to answerLength bytes of answer; gives what came within the
// limit, which may be less or nothing. Bytes that arrived before the request are dropped.
QCoro::Task<QByteArray> ask(QAbstractSocket* socket, QByteArray request, qsizetype answerLength,
                            std::chrono::milliseconds limit);

// Closes the connection after the bytes still buffered; aborts it when that takes longer than
// limit.
QCoro::Task<void> close(QAbstractSocket* socket, std::chrono::milliseconds limit);

} // namespace socketwaits
