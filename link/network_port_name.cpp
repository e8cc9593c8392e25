/*
 * Parses and builds the names that select a network port: a scheme matched without regard to case,
 * a host, and a port number after the last colon. parseNetworkPortName accepts a bracketed IPv6
 * literal or a host name, and networkPortName puts brackets back around any host containing a
 * colon, so a parsed name rebuilds with a lowercase scheme.
 */
#include "network_port_name.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace orvix::link {

namespace {

struct Scheme {
    std::string_view prefix;
    NetworkProtocol protocol;
};

constexpr std::array kSchemes{
    Scheme{"rfc2217://", NetworkProtocol::Rfc2217},
    Scheme{"tcp://", NetworkProtocol::RawTcp},
};

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

const Scheme* schemeOf(std::string_view name)
{
    for (const Scheme& scheme : kSchemes) {
        if (startsWithIgnoringCase(name, scheme.prefix))
            return &scheme;
    }
    return nullptr;
}

bool isAsciiAlnum(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// A host name or IPv4 address: dot-separated labels of letters, digits,
// hyphens and underscores, none empty and none starting or ending with a hyphen.
bool isHostName(std::string_view host)
{
    if (host.empty() || host.size() > 253)
        return false;
    std::size_t start = 0;
    // After a trailing dot start equals the size, giving one more, empty label, so "unit.local."
    // is refused; the loop ends once start passes the size.
    while (start <= host.size()) {
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view label = host.substr(start, dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        if (!std::all_of(label.begin(), label.end(), [](char c) { return isAsciiAlnum(c) || c == '-' || c == '_'; }))
            return false;
        start = dot + 1;
    }
    return true;
}

// What may stand between the brackets: hex digits and colons, with a dotted
// IPv4 tail allowed; the system's resolver judges the rest.
bool isIpv6Literal(std::string_view host)
{
    return host.find(':') != std::string_view::npos &&
           std::all_of(host.begin(), host.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; });
}

std::optional<std::uint16_t> portNumber(std::string_view text)
{
    // Five digits at most keeps from_chars in range; "0" and "65536" fail the range test, while
    // "0080" is accepted as 80.
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return std::nullopt;
    unsigned value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value < 1 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

} // namespace

bool hasNetworkScheme(std::string_view name)
{
    return schemeOf(name) != nullptr;
}

std::optional<NetworkPortName> parseNetworkPortName(std::string_view name)
{
    const Scheme* scheme = schemeOf(name);
    if (!scheme)
        return std::nullopt;
    const std::string_view address = name.substr(scheme->prefix.size());
    const std::size_t colon = address.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    std::string_view host = address.substr(0, colon);
    const std::optional<std::uint16_t> port = portNumber(address.substr(colon + 1));
    if (!port)
        return std::nullopt;
    if (host.starts_with('[') && host.ends_with(']')) {
        host = host.substr(1, host.size() - 2);
        if (!isIpv6Literal(host))
            return std::nullopt;
    } else if (!isHostName(host)) {
        return std::nullopt;
    }
    return NetworkPortName{scheme->protocol, std::string(host), *port};
}

std::string networkPortName(const NetworkPortName& parts)
{
    const auto scheme = std::find_if(kSchemes.begin(), kSchemes.end(),
                                     [&](const Scheme& s) { return s.protocol == parts.protocol; });
    const bool ipv6 = parts.host.find(':') != std::string::npos;
    return std::string(scheme->prefix) + (ipv6 ? "[" + parts.host + "]" : parts.host) + ":" + std::to_string(parts.port);
}

} // namespace orvix::link
