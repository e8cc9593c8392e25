#pragma once

#include "link/port.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvix::console {

// Marks an entry whose port another program holds.
inline constexpr std::string_view kUsedSuffix = " used";

// Tries to open a port by name and says how that went.
using PortProbe = std::function<link::OpenStatus(const std::string& name)>;

// Entries for the port list, in the order of `names`: a port that opens is
// listed by its name, one held elsewhere with " used"; any other is left out,
// except a port this user may not open or that a stale lock file claims (on
// Linux the first is the usual state of a
// fresh install, and connecting to it explains the fix) and a port the user
// asked for by name (`asked`): connecting to it says why it cannot be opened.
// A network port name is listed untried.
std::vector<std::string> buildPortList(const std::vector<std::string>& names, const PortProbe& probe,
                                       const std::vector<std::string>& asked = {});

// The port behind an entry: the entry without " used".
std::string portOfEntry(const std::string& entry);

// Probes with the console's own port, closing it again after a successful open.
PortProbe probeBy(link::Port& port);

} // namespace orvix::console
