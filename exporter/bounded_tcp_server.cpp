#include "bounded_tcp_server.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <unistd.h>

namespace orvix::exporter {

// Lives as its socket's child, so that the connection leaves the list
// however the socket goes: Qt's HTTP server deletes it, or a limit cuts it.
struct BoundedTcpServer::Budget final : QObject {
    Budget(QTcpSocket* connection, std::list<Budget*>& list) : QObject(connection), socket(connection), open(list)
    {
        open.push_back(this);
        place = std::prev(open.end());
        deadline.setSingleShot(true);
    }
    ~Budget() override { leave(); }
    Budget(const Budget&) = delete;
    Budget& operator=(const Budget&) = delete;

    void leave()
    {
        if (listed) {
            open.erase(place);
            listed = false;
        }
    }
    // A response went out: the next request starts now, at the list's end.
    void renew(std::chrono::milliseconds time)
    {
        received = 0;
        if (listed)
            open.splice(open.end(), open, place);
        deadline.start(time);
    }

    QTcpSocket* socket;
    std::list<Budget*>& open;
    std::list<Budget*>::iterator place;
    bool listed = true;
    std::size_t received = 0;
    QTimer deadline;
};

BoundedTcpServer::BoundedTcpServer(ConnectionLimits limits, QObject* parent) : QTcpServer(parent), limits_(limits) {}

BoundedTcpServer::~BoundedTcpServer()
{
    qDeleteAll(findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly));
}

void BoundedTcpServer::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(static_cast<int>(descriptor));
        delete socket;
        return;
    }
    if (open_.size() >= limits_.connections)
        cutOff(open_.front());
    watch(socket);
    addPendingConnection(socket);
}

// Connected ahead of Qt's HTTP server, so the budget sees each read's bytes
// before the server takes them.
void BoundedTcpServer::watch(QTcpSocket* socket)
{
    auto* budget = new Budget(socket, open_);
    connect(&budget->deadline, &QTimer::timeout, budget, [this, budget] { cutOff(budget); });
    connect(socket, &QTcpSocket::readyRead, budget, [this, budget] {
        budget->received += static_cast<std::size_t>(budget->socket->bytesAvailable());
        // Once Qt's HTTP server has taken this read: it reads on after this
        // handler, and would warn of a socket closed under it.
        if (budget->received > limits_.requestBytes)
            QMetaObject::invokeMethod(budget, [this, budget] { cutOff(budget); }, Qt::QueuedConnection);
    });
    connect(socket, &QTcpSocket::bytesWritten, budget, [this, budget] { budget->renew(limits_.requestTime); });
    budget->deadline.start(limits_.requestTime);
}

void BoundedTcpServer::cutOff(Budget* budget)
{
    if (!budget->listed)
        return;
    ++cut_;
    budget->leave();
    budget->deadline.stop();
    budget->socket->abort();
    budget->socket->deleteLater();
}

} // namespace orvix::exporter
