#pragma once

#include <QTcpServer>

#include <chrono>
#include <cstddef>
#include <list>

class QTcpSocket;

namespace orvix::exporter {

// What one client may take of the metrics server. Qt's HTTP server keeps
// every connection it is given for as long as the client likes and reads
// whatever it sends: a client that sends a byte a second, a megabyte of
// headers, or opens hundreds of connections would hold sockets, memory and
// file descriptors that the units' ports need.
struct ConnectionLimits {
    std::size_t connections = 64;
    // What a client may send between two responses: a request's head and body.
    std::size_t requestBytes = 64 * 1024;
    // From the connection or the last response to the next response.
    std::chrono::milliseconds requestTime{10000};
};

// The listening socket in front of Qt's HTTP server, which holds each
// client to the limits: one that sends too much or takes too long is cut,
// and a connection beyond the limit cuts the one that has waited longest
// for its response, so that a scrape, which is answered at once, still gets
// through while idle or slow connections fill the rest.
class BoundedTcpServer final : public QTcpServer {
    Q_OBJECT
public:
    explicit BoundedTcpServer(ConnectionLimits limits, QObject* parent = nullptr);
    // Closes the connections while their list is still here to leave.
    ~BoundedTcpServer() override;

    std::size_t openConnections() const { return open_.size(); }
    // Connections cut for a limit, since the start.
    std::size_t cut() const { return cut_; }

    struct Budget;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void watch(QTcpSocket* socket);
    void cutOff(Budget* budget);

    ConnectionLimits limits_;
    std::list<Budget*> open_;  // oldest request first
    std::size_t cut_ = 0;
};

} // namespace orvix::exporter
