#pragma once

#include "link/serial_port.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvix::cli {

enum class PortState : std::uint8_t { Free, InUse, NoPermission };

struct PortEntry {
    std::string name;
    PortState state;
};

// Tries to open a port by name and says how that went.
using PortProbe = std::function<link::OpenStatus(const std::string& name)>;

// The ports the console's list would show, in the order of `names`, each with
// its state; a port that is missing or fails otherwise is left out.
std::vector<PortEntry> portStates(const std::vector<std::string>& names, const PortProbe& probe);

std::string_view stateText(PortState state);  // "free", "in use", "no permission"

// One port a line: name, a tab, state. JSON: an array of {"port", "state"}.
std::string portsText(const std::vector<PortEntry>& entries);
std::string portsJson(const std::vector<PortEntry>& entries);

} // namespace orvix::cli
