#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>

#include <utility>

class QTcpSocket;

// A receipt printer on a loopback port: it accepts raw ESC/POS connections and keeps what they
// send, one job per paper cut. Tests use it as their printer, with switches that make it misbehave
// the way real printers do: refuse connections, leave them unanswered, stop reading, hang up, run
// out of paper, stand with the cover open, keep silent when asked for its status.
//
// Real-time status requests (DLE EOT n) are answered at once with one status byte and are not
// part of what is printed: they appear in neither received() nor jobs().
class VirtualPrinter final : public QObject {
    Q_OBJECT

public:
    enum class Condition { ready, paperOut, coverOpen };
    // The status byte answered to DLE EOT n, by n. A request without an entry goes unanswered,
    // as on printers without a status channel.
    using StatusAnswers = QMap<int, quint8>;
    static StatusAnswers statusAnswersOf(Condition condition);

    explicit VirtualPrinter(QObject* parent = nullptr);
    ~VirtualPrinter() override;

    // Starts listening on a loopback address; port 0 takes a free one. False when that fails
    // (see errorString()).
    bool listen(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
    QHostAddress address() const { return _address; }
    quint16 port() const { return _port; }
    QString errorString() const { return _server.errorString(); }

    // Ready, unless told otherwise.
    void setStatusAnswers(StatusAnswers answers) { _statusAnswers = std::move(answers); }
    void setCondition(Condition condition) { setStatusAnswers(statusAnswersOf(condition)); }
    // The n of every status request received, in order.
    const QList<int>& statusRequests() const { return _statusRequests; }

    // Every byte received so far but the status requests, in the order it arrived.
    const QByteArray& received() const { return _received; }
    // Each job: the bytes of one connection up to and including a cut, or up to its end.
    const QList<QByteArray>& jobs() const { return _jobs; }
    int acceptedConnections() const { return _acceptedConnections; }
    int openConnections() const { return static_cast<int>(_connections.size()); }

    // Stops listening: connection attempts are refused. listen() again to take them back.
    void refuseConnections();
    // Leaves connection attempts unanswered, as a printer that has hung: the listening queue is
    // filled and nothing is accepted any more. False when that could not be arranged.
    bool stopAnswering();
    // While not reading, received bytes stay in the system's buffers, so a sender backs up.
    void setReading(bool reading);
    // Closes every open connection at once.
    void hangUp();

signals:
    void jobReceived(const QByteArray& job);

private:
    struct Connection {
        QTcpSocket* socket;
        QByteArray pending;
        qsizetype scanned = 0;
    };

    void _accept();
    void _read(Connection& connection);
    void _answerStatus(const Connection& connection, int request);
    void _closed(QTcpSocket* socket);
    void _finishJob(Connection& connection, qsizetype length);
    Connection* _find(QTcpSocket* socket);

    QTcpServer _server;
    QHostAddress _address;
    quint16 _port = 0;
    bool _reading = true;
    QList<Connection> _connections;
    QByteArray _received;
    QList<QByteArray> _jobs;
    StatusAnswers _statusAnswers = statusAnswersOf(Condition::ready);
    QList<int> _statusRequests;
    int _acceptedConnections = 0;
};
