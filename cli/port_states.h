#pragma once

#include "link/port.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvix::cli {

enum class PortState : std::uint8_t { Free, InUse, NoPermission, StaleLock, Missing, NotASerialPort, Unusable };

struct PortEntry {
    std::string name;
    PortState state;
};

// Tries to open a port by name and says how that went.
using PortProbe = std::function<link::OpenStatus(const std::string& name)>;

// The ports the console's list would show, in the order of `names`, each with
// its state. A port the user asked for by name (`asked`) is always listed, as
// the console lists --port's; another one that is missing or fails otherwise
// is left out.
std::vector<PortEntry> portStates(const std::vector<std::string>& names, const std::vector<std::string>& asked,
                                  const PortProbe& probe);

// "free", "in use", "no permission", "stale lock", "missing", "not a serial port", "cannot be opened"
std::string_view stateText(PortState state);

// One port a line: name, a tab, state. JSON: an array of {"port", "state"}.
std::string portsText(const std::vector<PortEntry>& entries);
std::string portsJson(const std::vector<PortEntry>& entries);

} // namespace orvix::cli
