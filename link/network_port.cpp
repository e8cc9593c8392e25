/*
 * Carries the unit's serial line over TCP to a device server, as raw bytes or as RFC 2217 telnet.
 * open() resets per-connection state, starts the connection and blocks in the ConnectWait until
 * settle() records one result: raw TCP opens after a quiet wait, RFC 2217 once negotiation is
 * ready, while timers, errors or an early close fail it. Socket signals drive the phases; take()
 * moves incoming bytes into in_, answering telnet commands, and reads and flushes work on in_.
 * Once open, a disconnect or socket error closes the port and raises PortLost.
 */
#include "network_port.h"

#include <algorithm>
#include <cctype>

namespace orvix::link {

namespace {

// A server whose line is taken says so and closes the connection at once
// (ser2net: "Port already in use"). Over raw TCP nothing else tells that
// apart from a working line, so the port listens this long before it counts
// as open.
constexpr std::chrono::milliseconds kTurnAwayWait{200};

OpenStatus failureOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::HostNotFoundError: return OpenStatus::HostNotFound;
    case QAbstractSocket::ConnectionRefusedError: return OpenStatus::ConnectionRefused;
    case QAbstractSocket::SocketTimeoutError: return OpenStatus::NoAnswer;
    default: return OpenStatus::OtherFailure;
    }
}

} // namespace

NetworkPort::NetworkPort(ConnectWait& wait, QObject* parent) : QObject(parent), wait_(wait)
{
    answerLimit_.setSingleShot(true);
    answerLimit_.setInterval(kNetworkAnswerLimit);
    listening_.setSingleShot(true);
    listening_.setInterval(kTurnAwayWait);
    connect(&socket_, &QTcpSocket::connected, this, &NetworkPort::onConnected);
    connect(&socket_, &QTcpSocket::readyRead, this, &NetworkPort::onReadyRead);
    connect(&socket_, &QTcpSocket::disconnected, this, &NetworkPort::onDisconnected);
    connect(&socket_, &QTcpSocket::errorOccurred, this, &NetworkPort::onError);
    connect(&answerLimit_, &QTimer::timeout, this, &NetworkPort::onAnswerLimit);
    connect(&listening_, &QTimer::timeout, this, [this] { settle({OpenStatus::Opened, {}}); });
}

NetworkPort::~NetworkPort()
{
    // Cuts the socket's signals to this object before the members are destroyed, so the socket's
    // own teardown reaches no handler here.
    socket_.disconnect(this);
}

OpenResult NetworkPort::open(const std::string& name)
{
    close();
    address_ = parseNetworkPortName(name);
    if (!address_)
        return {OpenStatus::NotANetworkName, {}};
    outcome_.reset();
    reader_ = {};
    negotiation_ = {};
    purgesPending_ = 0;
    in_.clear();
    phase_ = Phase::Connecting;
    answerLimit_.start();
    socket_.connectToHost(QString::fromStdString(address_->host), address_->port);
    // If a signal already settled the result during connectToHost, the wait is skipped. A wait
    // returning false is a cancel, and settling Cancelled aborts the socket so later signals find
    // the port closed.
    if (!outcome_ && !wait_.wait(name)) {
        settle({OpenStatus::Cancelled, {}});
        return {OpenStatus::Cancelled, {}};
    }
    return *outcome_;
}

void NetworkPort::close()
{
    answerLimit_.stop();
    listening_.stop();
    // The phase is Closed before abort(), so a disconnected or error signal raised by the abort
    // returns without acting.
    phase_ = Phase::Closed;
    socket_.abort();
}

void NetworkPort::discardWaiting()
{
    if (!isOpen()) {
        in_.clear();
        return;
    }
    take();  // telnet commands among them are still answered
    in_.clear();
    if (address_->protocol == NetworkProtocol::Rfc2217) {
        // What is on its way from the server is older than this flush too.
        std::vector<std::uint8_t> purge;
        appendPurgeRequest(purge);
        send(purge);
        // Until each purge is answered take() drops incoming data; counting them lets overlapping
        // flushes all be waited out.
        ++purgesPending_;
    }
}

std::vector<std::uint8_t> NetworkPort::readAll()
{
    if (!isOpen())
        return {};
    return std::exchange(in_, {});
}

void NetworkPort::write(std::span<const std::uint8_t> bytes)
{
    if (!isOpen())
        return;
    if (address_->protocol == NetworkProtocol::RawTcp) {
        send(bytes);
        return;
    }
    std::vector<std::uint8_t> escaped;
    telnet::appendEscaped(bytes, escaped);
    send(escaped);
}

void NetworkPort::send(std::span<const std::uint8_t> bytes)
{
    socket_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    socket_.flush();  // out now, not at the next turn of the event loop
}

void NetworkPort::setReceiveThreshold(int bytes)
{
    threshold_ = bytes < 0 ? 0 : bytes;
}

void NetworkPort::onConnected()
{
    if (phase_ != Phase::Connecting)
        return;
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);  // a frame is one small write
    if (address_->protocol == NetworkProtocol::RawTcp) {
        // Raw TCP has no handshake, so the port listens for kTurnAwayWait; a close in that time
        // fails the open through onDisconnected.
        phase_ = Phase::Listening;
        listening_.start();
        return;
    }
    phase_ = Phase::Negotiating;
    send(negotiation_.opening());
}

void NetworkPort::take()
{
    const QByteArray bytes = socket_.readAll();
    const std::span<const std::uint8_t> received(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                                 static_cast<std::size_t>(bytes.size()));
    if (address_->protocol == NetworkProtocol::RawTcp) {
        in_.insert(in_.end(), received.begin(), received.end());
        return;
    }
    std::vector<std::uint8_t> data;
    std::vector<telnet::Command> commands;
    reader_.read(received, data, commands);
    std::vector<std::uint8_t> answer;
    std::size_t newFrom = 0;  // data before an answered flush is older than it
    for (const telnet::Command& command : commands) {
        negotiation_.take(command, answer);
        // Only the answer that brings the count to zero sets newFrom, to that command's place in
        // the data. With two flushes pending and one answer in this read, one stays pending and
        // the whole read is dropped.
        if (purgesPending_ > 0 && isPurgeAnswer(command) && --purgesPending_ == 0)
            newFrom = command.at;
    }
    if (purgesPending_ == 0)
        in_.insert(in_.end(), data.begin() + static_cast<std::ptrdiff_t>(newFrom), data.end());
    if (!answer.empty())
        send(answer);
}

void NetworkPort::onReadyRead()
{
    // While connecting the bytes stay in the socket; while listening they go into in_ without any
    // event, so serverWords() can quote a turn-away message.
    if (phase_ == Phase::Closed || phase_ == Phase::Connecting)
        return;
    take();
    if (phase_ == Phase::Negotiating) {
        switch (negotiation_.state()) {
        case Rfc2217Negotiation::State::Negotiating: break;
        case Rfc2217Negotiation::State::Ready: settle({OpenStatus::Opened, {}}); break;
        case Rfc2217Negotiation::State::PlainTelnet:
            settle({OpenStatus::PlainTelnet, networkPortName({NetworkProtocol::RawTcp, address_->host, address_->port})});
            break;
        case Rfc2217Negotiation::State::LineRefused:
            settle({OpenStatus::LineRefused, negotiation_.refusal()});
            break;
        }
        return;
    }
    if (phase_ != Phase::Open)
        return;
    // Past kInBufferLimit the overflow is reported instead of a receive; nothing is dropped here.
    if (in_.size() > kInBufferLimit) {
        notify(PortEvent::ReceiveBufferOverflow);
        return;
    }
    if (threshold_ > 0 && in_.size() >= static_cast<std::size_t>(threshold_))
        notify(PortEvent::BytesReceived);
}

void NetworkPort::onDisconnected()
{
    switch (phase_) {
    case Phase::Closed:
        return;
    case Phase::Open:
        lose();
        return;
    default: {
        if (socket_.bytesAvailable() > 0)
            take();
        // A close before the port opened fails the open; the text is searched case-insensitively,
        // so "Port already in use" gives ServerPortInUse.
        const std::string words = serverWords();
        std::string lower = words;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        settle({lower.find("in use") != std::string::npos ? OpenStatus::ServerPortInUse : OpenStatus::ServerClosed,
                words});
    }
    }
}

void NetworkPort::onError(QAbstractSocket::SocketError error)
{
    // The server closing is told by disconnected(), once the socket is done.
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;
    // An error on an open port is a lost port; while connecting, negotiating or listening it fails
    // the open with Qt's error text.
    if (phase_ == Phase::Open)
        lose();
    else if (phase_ != Phase::Closed)
        settle({failureOf(error), socket_.errorString().toStdString()});
}

void NetworkPort::onAnswerLimit()
{
    if (phase_ == Phase::Connecting)
        settle({OpenStatus::NoAnswer, {}});
    else if (phase_ == Phase::Negotiating)
        settle({OpenStatus::NoNegotiation, networkPortName({NetworkProtocol::RawTcp, address_->host, address_->port})});
}

void NetworkPort::settle(OpenResult result)
{
    // Only the first result counts; later signals, timers or a cancel change nothing.
    if (outcome_)
        return;
    answerLimit_.stop();
    listening_.stop();
    if (result.ok()) {
        phase_ = Phase::Open;
    } else {
        phase_ = Phase::Closed;
        socket_.abort();
    }
    outcome_ = std::move(result);
    wait_.settled();
}

void NetworkPort::lose()
{
    // Closing first means the port already reads as closed when PortLost is handled.
    close();
    notify(PortEvent::PortLost);
}

std::string NetworkPort::serverWords() const
{
    std::string words;
    // Printable ASCII is kept and each run of other bytes becomes one space, never leading: "in",
    // CR, LF, "use" gives "in use".
    for (const std::uint8_t byte : in_) {
        if (byte >= 0x20 && byte < 0x7F)
            words.push_back(static_cast<char>(byte));
        else if (!words.empty() && words.back() != ' ')
            words.push_back(' ');
    }
    while (!words.empty() && words.back() == ' ')
        words.pop_back();
    return words;
}

} // namespace orvix::link
