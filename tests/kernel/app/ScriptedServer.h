/*
 * Plays the far side of HTTP downloads for tests, with control over timing, splitting and lying
 * lengths. A test stores replies with set(), asks for them under address(), and reads the paths
 * received from requests. Inside, accept() hooks up each connection, read() gathers bytes until
 * the request header is complete and picks the reply, and respond() writes it and closes. The
 * delays run on timers of this object, so the thread that owns it needs a running event loop.
 */
#pragma once

// A web server on 127.0.0.1 that answers each path with a scripted reply and
// counts the requests it gets; no other host is ever asked.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class ScriptedServer : public QObject {
public:
    struct Reply {
        QByteArray status = "200 OK";
        QByteArray body;
        QByteArray headers;        // extra header lines, each ending in "\r\n"
        bool silent = false;       // accepts and never answers
        int delayMs = 0;           // before the reply starts
        // With a body of "abcdef" and splitAt 2, "ab" goes out with the header and "cdef" after
        // the pause. A negative value sends the body whole.
        int splitAt = -1;          // the body in two parts, the second after pauseMs
        int pauseMs = 100;
        qint64 announced = -1;     // a Content-Length other than the body's
        bool closeEarly = false;   // the connection closes after the first part
    };

    ScriptedServer()
    {
        // Port 0 lets the system pick a free port, so parallel test programs do not collide;
        // port() tells which one it was.
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, &ScriptedServer::accept);
    }

    quint16 port() const { return server.serverPort(); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port()); }
    QString address(const QString& path) const { return base() + path; }
    // The path is given without its leading slash, which is added here because the request line
    // carries it. A second reply for the same path replaces the first.
    void set(const QString& path, const Reply& reply) { replies[QLatin1Char('/') + path] = reply; }
    void set(const QString& path, const QByteArray& body)
    {
        Reply reply;
        reply.body = body;
        set(path, reply);
    }

    QStringList requests;

private:
    void accept()
    {
        // One newConnection signal may stand for several waiting sockets, hence the loop.
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void read(QTcpSocket* socket)
    {
        // A request may arrive in pieces, so the bytes are kept per socket until the blank line
        // that ends the header. This is a reference into the hash and is dead after the remove()
        // below.
        QByteArray& received = pending[socket];
        received += socket->readAll();
        const int end = received.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> requestLine = received.left(received.indexOf("\r\n")).split(' ');
        pending.remove(socket);
        // From "GET /a HTTP/1.1" this takes "/a". A line without a second word gives an empty
        // path, not an out-of-range access.
        const QString path = QString::fromLatin1(requestLine.value(1));
        requests << path;
        Reply reply;
        if (replies.contains(path)) {
            reply = replies.value(path);
        } else {
            reply.status = "404 Not Found";
            reply.body = "missing";
        }
        if (reply.silent)
            return;
        if (reply.delayMs <= 0) {
            respond(socket, reply);
            return;
        }
        // The client may hang up during the delay and the socket then deletes itself; the guarded
        // pointer turns null and nothing is written.
        QPointer<QTcpSocket> alive(socket);
        QTimer::singleShot(reply.delayMs, this, [this, alive, reply] {
            if (alive)
                respond(alive, reply);
        });
    }

    void respond(QTcpSocket* socket, const Reply& reply)
    {
        const qint64 length = reply.announced >= 0 ? reply.announced : reply.body.size();
        socket->write("HTTP/1.1 " + reply.status + "\r\nContent-Length: " + QByteArray::number(length)
                      + "\r\nConnection: close\r\n" + reply.headers + "\r\n");
        const int first = reply.splitAt >= 0 ? reply.splitAt : reply.body.size();
        socket->write(reply.body.left(first));
        // Pushes the first part out now, so that the client really sees a gap before the second.
        socket->flush();
        if (reply.closeEarly || first == reply.body.size()) {
            socket->disconnectFromHost();
            return;
        }
        QPointer<QTcpSocket> alive(socket);
        const QByteArray rest = reply.body.mid(first);
        QTimer::singleShot(reply.pauseMs, this, [alive, rest] {
            if (!alive)
                return;
            alive->write(rest);
            alive->disconnectFromHost();
        });
    }

    QTcpServer server;
    QHash<QString, Reply> replies;
    QHash<QTcpSocket*, QByteArray> pending;
};
