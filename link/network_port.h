#pragma once

#include "connect_wait.h"
#include "network_port_name.h"
#include "rfc2217_negotiation.h"
#include "port.h"
#include "telnet_codec.h"

#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include <optional>

namespace orvix::link {

// The unit's line through a serial device server, by a network port name
// (rfc2217://HOST:PORT or tcp://HOST:PORT), on a QTcpSocket in the caller's
// thread: bytes reach the reader in the same event-loop turn that takes them
// from the socket, as QSerialPort's do. open() waits through a ConnectWait,
// so the program keeps running until the server has answered; the server
// closing the connection later is a lost port.
class NetworkPort final : public QObject, public Port {
    Q_OBJECT
public:
    explicit NetworkPort(ConnectWait& wait, QObject* parent = nullptr);
    ~NetworkPort() override;

    OpenResult open(const std::string& name) override;
    void close() override;
    bool isOpen() const override { return phase_ == Phase::Open; }

    std::size_t bytesWaiting() override { return in_.size(); }
    void discardWaiting() override;
    std::vector<std::uint8_t> readAll() override;
    void write(std::span<const std::uint8_t> bytes) override;

    void setReceiveThreshold(int bytes) override;
    int receiveThreshold() const override { return threshold_; }

private:
    enum class Phase : std::uint8_t {
        Closed,
        Connecting,   // host lookup and TCP connection
        Negotiating,  // RFC 2217's options and line settings
        Listening,    // raw TCP: a moment for a server that turns us away
        Open,
    };

    void onConnected();
    void onReadyRead();
    void onDisconnected();
    void onError(QAbstractSocket::SocketError error);
    void onAnswerLimit();
    // Moves what the socket holds into in_, answering the server's telnet
    // commands; over RFC 2217, data older than a pending flush is dropped.
    void take();
    void send(std::span<const std::uint8_t> bytes);
    void settle(OpenResult result);
    void lose();
    // What the server said in plain text before it closed, for messages.
    std::string serverWords() const;

    ConnectWait& wait_;
    QTcpSocket socket_;
    QTimer answerLimit_;
    QTimer listening_;
    std::optional<NetworkPortName> address_;
    std::optional<OpenResult> outcome_;
    Phase phase_ = Phase::Closed;
    telnet::Reader reader_;
    Rfc2217Negotiation negotiation_;
    std::vector<std::uint8_t> in_;
    int purgesPending_ = 0;  // flushes sent that the server has not answered
    int threshold_ = 0;
};

} // namespace orvix::link
