#pragma once

#include "unit_list.h"

#include "unit/marked_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvix::exporter {

// Where the metrics are served; the port is fixed unless given, and the
// address is loopback's, so that nothing is offered beyond this machine
// unless asked for.
inline constexpr std::uint16_t kDefaultListenPort = 9738;

struct ListenAddress {
    std::string host = "127.0.0.1";  // an IP address; empty: every address of the machine
    std::uint16_t port = kDefaultListenPort;
    friend bool operator==(const ListenAddress&, const ListenAddress&) = default;
};

// "ADDR:PORT", "[IPv6]:PORT" or ":PORT" (every address).
std::optional<ListenAddress> parseListenAddress(std::string_view text);

// What to do, checked as far as it can be without touching the system.
struct ExporterInvocation {
    std::optional<std::string> unitsFile;
    std::vector<UnitEntry> units;  // --unit, in the order given
    ListenAddress listen;
    std::optional<std::string> releaseTokenFile;
};

struct ExporterHelp {
    std::string text;
};
struct ExporterVersion {};
struct ExporterUsageError {
    unit::MarkedText message;
};

using ExporterCommandLine = std::variant<ExporterInvocation, ExporterHelp, ExporterVersion, ExporterUsageError>;

// The arguments after the program's name.
ExporterCommandLine parseExporterCommandLine(const std::vector<std::string>& args);

std::string exporterHelp();

} // namespace orvix::exporter
