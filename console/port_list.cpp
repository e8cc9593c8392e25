/*
 * Builds the port list from a list of names by probing each local port. Ports that open, refuse
 * permission or have a stale lock are listed as they are. Ports held by another program are listed
 * with kUsedSuffix. Any other port is listed only when its name is in `asked`. Network names are
 * never probed. portOfEntry strips the suffix back off, and probeBy makes a probe that opens a
 * port through a Port and closes it again.
 */
#include "port_list.h"

#include "link/network_port_name.h"

#include <algorithm>

namespace orvix::console {

std::vector<std::string> buildPortList(const std::vector<std::string>& names, const PortProbe& probe,
                                       const std::vector<std::string>& asked)
{
    std::vector<std::string> entries;
    for (const std::string& name : names) {
        // Trying a network port would take the server's line from whoever holds it.
        if (link::hasNetworkScheme(name)) {
            entries.push_back(name);
            continue;
        }
        switch (probe(name)) {
        case link::OpenStatus::Opened:
        case link::OpenStatus::NoPermission:  // listed, so connecting can say how to get access
        case link::OpenStatus::StaleLock:
            entries.push_back(name);
            break;
        case link::OpenStatus::HeldElsewhere:
            entries.push_back(name + std::string(kUsedSuffix));
            break;
        // Any other status drops the port, unless its name is in `asked`; a name there stays
        // listed whatever its probe returns.
        default:
            if (std::find(asked.begin(), asked.end(), name) != asked.end())
                entries.push_back(name);
            break;
        }
    }
    return entries;
}

std::string portOfEntry(const std::string& entry)
{
    // For example, name + kUsedSuffix maps back to name, and an entry without the suffix is
    // returned unchanged.
    if (entry.ends_with(kUsedSuffix))
        return entry.substr(0, entry.size() - kUsedSuffix.size());
    return entry;
}

PortProbe probeBy(link::Port& port)
{
    return [&port](const std::string& name) {
        const link::OpenResult result = port.open(name);
        // Only a successful open is closed; the status is returned in both cases.
        if (result.ok())
            port.close();
        return result.status;
    };
}

} // namespace orvix::console
