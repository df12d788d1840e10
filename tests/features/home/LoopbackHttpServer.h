/*
 * Serves canned HTTP responses on loopback, so network adapters can be tested over real sockets.
 * Each accepted socket's bytes are buffered until the header block ends. The request line is then
 * recorded and its path looked up in the routes, and the route's mode decides how the response is
 * written or withheld. Routes must be set before requests arrive; an unrouted path gets a default
 * Route, which is an empty 200 answer.
 */
#pragma once

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// A small HTTP/1.1 server on 127.0.0.1 for the adapter tests. Each path (query
// left off) answers in its own way; every request line is kept.
class LoopbackHttpServer : public QObject {
public:
    // Answer sends the body with a matching length. Stall sends nothing. Endless streams spaces
    // with no length. CloseMidBody promises more bytes than it sends, then closes.
    enum class Mode { Answer, Stall, Endless, CloseMidBody };
    struct Route {
        Mode mode = Mode::Answer;
        int status = 200;
        QByteArray body;
    };

    LoopbackHttpServer()
    {
        // Drains every pending connection, since one signal can cover several.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        });
        // Listens on a port the system chooses; base() reports it.
        if (!m_server.listen(QHostAddress::LocalHost))
            qFatal("loopback server cannot listen");
    }

    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }
    void route(const QString &path, Route route) { m_routes.insert(path, std::move(route)); }

    QStringList requestLines;

private:
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        // Waits for the blank line that ends the headers; any request body is never read.
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QByteArray line = buffer.left(buffer.indexOf("\r\n"));
        buffer.clear();
        requestLines << QString::fromLatin1(line);
        const QByteArray target = line.split(' ').value(1);
        // Without a '?', indexOf gives -1 and left keeps the whole target.
        respond(socket, m_routes.value(QString::fromLatin1(target.left(target.indexOf('?')))));
    }

    void respond(QTcpSocket *socket, const Route &route)
    {
        // Every response asks to close the connection and uses a fixed reason phrase.
        const QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status)
            + " X\r\nConnection: close\r\n"
              "Content-Type: application/json\r\n";
        switch (route.mode) {
        case Mode::Stall:
            return;
        case Mode::Answer:
            socket->write(
                head + "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n\r\n" + route.body);
            socket->disconnectFromHost();
            return;
        case Mode::CloseMidBody:
            socket->write(head + "Content-Length: 100000\r\n\r\n" + route.body);
            socket->disconnectFromHost();
            return;
        case Mode::Endless:
            socket->write(head + "\r\n");
            auto *timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [socket] {
                // Tops the socket up with 64 KiB only while less than 1 MiB is queued, so a slow
                // reader keeps memory bounded. The timer is a child of the socket and is destroyed
                // with it.
                if (socket->bytesToWrite() < 1024 * 1024)
                    socket->write(QByteArray(64 * 1024, ' '));
            });
            timer->start(1);
            return;
        }
    }

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
