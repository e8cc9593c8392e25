#pragma once

#include "bounded_tcp_server.h"
#include "exporter_command_line.h"
#include "fleet.h"

#include <QHttpServer>

#include <functional>
#include <optional>
#include <string>

class QHostAddress;

namespace orvix::exporter {

// A client on this machine: a loopback address, IPv4's also as IPv6 writes it.
bool isFromThisMachine(const QHostAddress& address);

// The exporter's HTTP side, on Qt's HTTP server behind the bounded socket:
//   GET  /metrics   every unit's present state, in Prometheus's text format;
//   POST /release   unit=NAME[&minutes=M]: the unit is disconnected and left
//                   alone for M minutes (default 30);
//   POST /resume    unit=NAME: a released unit is connected again.
// The parameters come in the URL's query or as a form in the body. A scrape
// reads what the units last said and never waits for one.
class MetricsServer final : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<Instant()>;

    MetricsServer(Fleet& fleet, std::string version, std::optional<std::string> releaseToken,
                  ConnectionLimits limits = {}, Clock clock = [] { return std::chrono::steady_clock::now(); });

    // Starts serving; why not, when the address cannot be had.
    std::optional<std::string> listen(const ListenAddress& address);
    quint16 port() const;
    const BoundedTcpServer& connections() const { return *tcp_; }

private:
    QHttpServerResponse metrics() const;
    QHttpServerResponse release(const QHttpServerRequest& request, bool resume);

    Fleet& fleet_;
    std::string version_;
    std::optional<std::string> releaseToken_;
    Clock clock_;
    QHttpServer http_;
    BoundedTcpServer* tcp_;
};

} // namespace orvix::exporter
