#include "virtual_printer/virtual_printer.h"

#include "virtual_printer/escpos_text.h"

#include <QTcpSocket>

namespace {

// With reading off, the socket keeps at most this much in its own buffer, and the system's
// buffer is kept small too, so a sender backs up after a few kilobytes as it would with a
// jammed printer.
constexpr qint64 stalledBufferSize = 1;
constexpr int stalledSystemBufferSize = 4096;

void stall(QTcpSocket* socket)
{
    socket->setReadBufferSize(stalledBufferSize);
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption,
                            stalledSystemBufferSize);
}

} // namespace

VirtualPrinter::StatusAnswers VirtualPrinter::statusAnswersOf(Condition condition)
{
    // Every answer has bits 1 and 4 set and bits 0 and 7 clear. DLE EOT 1: bit 3 offline.
    // DLE EOT 2 (offline cause): bit 2 cover open, bit 5 stopped at the paper end. DLE EOT 3:
    // errors, none here. DLE EOT 4 (roll paper sensor): bits 2-3 near the end, bits 5-6 at the end.
    constexpr quint8 fixed = 0x12;
    switch (condition) {
    case Condition::ready:
        break;
    case Condition::paperOut:
        return {{1, fixed | 0x08}, {2, fixed | 0x20}, {3, fixed}, {4, fixed | 0x0C | 0x60}};
    case Condition::coverOpen:
        return {{1, fixed | 0x08}, {2, fixed | 0x04}, {3, fixed}, {4, fixed}};
    }
    return {{1, fixed}, {2, fixed}, {3, fixed}, {4, fixed}};
}

VirtualPrinter::VirtualPrinter(QObject* parent)
    : QObject(parent)
{
    connect(&_server, &QTcpServer::newConnection, this, &VirtualPrinter::_accept);
}

VirtualPrinter::~VirtualPrinter()
{
    for (const Connection& connection : std::as_const(_connections)) {
        connection.socket->disconnect(this);
    }
}

bool VirtualPrinter::listen(const QHostAddress& address, quint16 port)
{
    if (!_server.listen(address, port)) {
        return false;
    }
    _address = address;
    _port = _server.serverPort();
    return true;
}

void VirtualPrinter::refuseConnections() { _server.close(); }

bool VirtualPrinter::stopAnswering()
{
    // The system completes connections for a listener with room in its queue, even when nobody
    // accepts them. A queue of one, filled by a connection of our own, leaves every later attempt
    // waiting for an answer that never comes.
    _server.close();
    _server.setListenBacklogSize(0);
    if (!_server.listen(_address, _port)) {
        return false;
    }
    _server.pauseAccepting();
    auto* filler = new QTcpSocket(this);
    filler->connectToHost(_address, _port);
    return filler->waitForConnected(1000);
}

void VirtualPrinter::setReading(bool reading)
{
    _reading = reading;
    for (Connection& connection : _connections) {
        if (reading) {
            connection.socket->setReadBufferSize(0);
            _read(connection);
        } else {
            stall(connection.socket);
        }
    }
}

void VirtualPrinter::hangUp()
{
    // Aborting reports the closing at once, which removes the connection from the list.
    QList<QTcpSocket*> sockets;
    for (const Connection& connection : std::as_const(_connections)) {
        sockets << connection.socket;
    }
    for (QTcpSocket* socket : sockets) {
        socket->abort();
    }
}

void VirtualPrinter::_accept()
{
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        ++_acceptedConnections;
        socket->setParent(this);
        if (!_reading) {
            stall(socket);
        }
        _connections.append(Connection{socket, {}, 0});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (Connection* connection = _find(socket); connection && _reading) {
                _read(*connection);
            }
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { _closed(socket); });
    }
}

void VirtualPrinter::_read(Connection& connection)
{
    connection.pending += connection.socket->readAll();
    while (connection.scanned < connection.pending.size()) {
        const qsizetype length = escpostext::commandLength(connection.pending, connection.scanned);
        if (length == 0) {
            return;
        }
        if (const int request = escpostext::statusRequestAt(connection.pending, connection.scanned);
            request != 0) {
            connection.pending.remove(connection.scanned, length);
            _answerStatus(connection, request);
            continue;
        }
        const bool cut = escpostext::isCut(connection.pending, connection.scanned);
        _received += connection.pending.mid(connection.scanned, length);
        connection.scanned += length;
        if (cut) {
            _finishJob(connection, connection.scanned);
        }
    }
}

void VirtualPrinter::_answerStatus(const Connection& connection, int request)
{
    _statusRequests << request;
    if (const auto answer = _statusAnswers.constFind(request); answer != _statusAnswers.cend()) {
        connection.socket->write(QByteArray(1, static_cast<char>(*answer)));
    }
}

void VirtualPrinter::_closed(QTcpSocket* socket)
{
    Connection* connection = _find(socket);
    if (connection == nullptr) {
        return;
    }
    // What arrived before the end was read when it arrived; a ticket without a cut ends here,
    // and a command cut short by the end is kept as it came.
    _received += connection->pending.mid(connection->scanned);
    if (!connection->pending.isEmpty()) {
        _finishJob(*connection, connection->pending.size());
    }
    _connections.removeIf([socket](const Connection& open) { return open.socket == socket; });
    socket->deleteLater();
}

void VirtualPrinter::_finishJob(Connection& connection, qsizetype length)
{
    const QByteArray job = connection.pending.left(length);
    connection.pending.remove(0, length);
    connection.scanned = 0;
    _jobs.append(job);
    emit jobReceived(job);
}

VirtualPrinter::Connection* VirtualPrinter::_find(QTcpSocket* socket)
{
    for (Connection& connection : _connections) {
        if (connection.socket == socket) {
            return &connection;
        }
    }
    return nullptr;
}
