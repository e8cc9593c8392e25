#pragma once

#include "unit/text_mark.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvix::link {

// How a serial device server offers the line: RFC 2217 (telnet with the
// serial-port control option, which lets the client set the line) or raw TCP
// (the bytes as they are; the server's own configuration sets the line).
enum class NetworkProtocol : std::uint8_t { Rfc2217, RawTcp };

// A port name "rfc2217://HOST:PORT" or "tcp://HOST:PORT", taken apart. HOST is
// a name, an IPv4 address or an IPv6 address in brackets; `host` holds it
// without the brackets.
struct NetworkPortName {
    NetworkProtocol protocol = NetworkProtocol::Rfc2217;
    std::string host;
    std::uint16_t port = 0;
    friend bool operator==(const NetworkPortName&, const NetworkPortName&) = default;
};

// Whether the name starts with "rfc2217://" or "tcp://" (in any case): such a
// name means a network port, well formed or not, never a local device.
bool hasNetworkScheme(std::string_view name);

// The parts of a well-formed network port name; nothing for any other name.
std::optional<NetworkPortName> parseNetworkPortName(std::string_view name);

// The name for the parts, as parseNetworkPortName() reads it back.
std::string networkPortName(const NetworkPortName& parts);

// What a well-formed network port name looks like, for messages.
inline constexpr const char* kNetworkPortNameForm =
    ORVIX_TRANSLATE_NOOP("orvix", "rfc2217://HOST:PORT or tcp://HOST:PORT, HOST a name, an IPv4 address or an IPv6 "
                                  "address in brackets, PORT 1 to 65535");

} // namespace orvix::link
