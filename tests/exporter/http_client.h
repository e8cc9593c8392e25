#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace orvix::testing {

struct HttpReply {
    int status = 0;  // 0: no complete response
    QByteArray head;
    QByteArray body;
};

// Sends `request` as it is on a new loopback connection and reads one
// response, turning the event loop meanwhile so that a server in this
// thread answers.
inline HttpReply httpExchange(quint16 port, const QByteArray& request, int timeoutMs = 5000)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, timeoutMs))
        return {};
    socket.write(request);
    QByteArray got;
    HttpReply reply;
    // A reply cut short is told by what came: no head, or a short body.
    [[maybe_unused]] const bool whole = QTest::qWaitFor(
        [&] {
            got += socket.readAll();
            const qsizetype end = got.indexOf("\r\n\r\n");
            if (end < 0)
                return socket.state() != QAbstractSocket::ConnectedState;
            reply.head = got.left(end);
            qsizetype length = 0;
            for (const QByteArray& line : reply.head.split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            return got.size() - end - 4 >= length || socket.state() != QAbstractSocket::ConnectedState;
        },
        timeoutMs);
    const qsizetype end = got.indexOf("\r\n\r\n");
    if (end < 0 || !got.startsWith("HTTP/1.1 "))
        return {};
    reply.body = got.mid(end + 4);
    reply.status = got.mid(9, 3).toInt();
    return reply;
}

inline QByteArray getRequest(const QByteArray& path)
{
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

inline QByteArray postRequest(const QByteArray& path, const QByteArray& form = {}, const QByteArray& headers = {})
{
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers +
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + QByteArray::number(form.size()) +
           "\r\n\r\n" + form;
}

} // namespace orvix::testing
