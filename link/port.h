#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace orvix::link {

enum class PortEvent : std::uint8_t {
    BytesReceived,          // at least the receive threshold is waiting
    ReceiveOverrun,
    ReceiveBufferOverflow,
    PortLost,               // the device vanished; the port has been closed
};

enum class OpenStatus : std::uint8_t {
    Opened,
    HeldElsewhere,  // another program has it
    StaleLock,      // a lock file whose process no longer exists claims it; detail: the lock file
    NoSuchPort,
    NoPermission,
    NotASerialPort,  // a file, folder, pipe or other device
    OtherFailure,
    // A network port (rfc2217://HOST:PORT, tcp://HOST:PORT).
    NotANetworkName,    // a network scheme without a well-formed HOST:PORT
    HostNotFound,
    ConnectionRefused,
    NoAnswer,           // no connection within kNetworkAnswerLimit
    NoNegotiation,      // connected, but RFC 2217's negotiation not answered in time
    PlainTelnet,        // the server refused the COM-port option; detail: the tcp:// name
    LineRefused,        // the server would not set the line; detail: what it set
    ServerPortInUse,    // the server gave the line to another client; detail: its words
    ServerClosed,       // the server closed the connection at once; detail: its words
    Cancelled,          // the user gave up waiting
};

struct OpenResult {
    OpenStatus status = OpenStatus::OtherFailure;
    std::string detail;  // the platform's own words, for messages
    bool ok() const { return status == OpenStatus::Opened; }
};

// Bytes may pile up while nobody reads (during an exchange, or a flood);
// past this a port reports the waiting bytes as a receive buffer overflow.
inline constexpr std::size_t kInBufferLimit = 64 * 1024;

// A network port gives its server this long to connect and, over RFC 2217,
// to set the line.
inline constexpr std::chrono::seconds kNetworkAnswerLimit{5};

// The line to the unit, whatever carries it: a local serial port, a network
// serial server, the simulated unit. Exactly what the programs do with it; the
// line settings are fixed: 115200 baud, 8N1, binary, no handshaking.
class Port {
public:
    using EventHandler = std::function<void(PortEvent)>;

    virtual ~Port() = default;

    virtual OpenResult open(const std::string& name) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual std::size_t bytesWaiting() = 0;
    virtual void discardWaiting() = 0;
    virtual std::vector<std::uint8_t> readAll() = 0;
    virtual void write(std::span<const std::uint8_t> bytes) = 0;

    // 0: no receive notifications; n > 0: BytesReceived once at least n bytes wait.
    virtual void setReceiveThreshold(int bytes) = 0;
    virtual int receiveThreshold() const = 0;

    void setEventHandler(EventHandler handler) { handler_ = std::move(handler); }

protected:
    void notify(PortEvent event) const
    {
        if (handler_)
            handler_(event);
    }

private:
    EventHandler handler_;
};

} // namespace orvix::link
