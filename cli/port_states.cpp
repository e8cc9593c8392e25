/*
 * Turns each port name into a state by probing it, keeps the ports the console's list would show,
 * and prints them as tab-separated lines or as a JSON array. portStates calls the caller's probe
 * once for each name and maps the returned OpenStatus through stateOf. It keeps an entry when
 * listedUnasked accepts the state or when the name is among those asked for. stateText gives the
 * wording that both renderers share.
 */
#include "port_states.h"

#include "json_text.h"

#include <algorithm>

namespace orvix::cli {

namespace {

PortState stateOf(link::OpenStatus status)
{
    switch (status) {
    case link::OpenStatus::Opened: return PortState::Free;
    // A port held by another process and a port whose server port is in use both show as in use.
    case link::OpenStatus::HeldElsewhere:
    case link::OpenStatus::ServerPortInUse: return PortState::InUse;
    case link::OpenStatus::NoPermission: return PortState::NoPermission;
    case link::OpenStatus::StaleLock: return PortState::StaleLock;
    case link::OpenStatus::NoSuchPort: return PortState::Missing;
    case link::OpenStatus::NotASerialPort: return PortState::NotASerialPort;
    default: break;  // a network port's failures, and any other
    }
    return PortState::Unusable;
}

// What the system's list shows: ports that are there to be used, or would be.
bool listedUnasked(PortState state)
{
    // Stale lock, missing, not a serial port and unusable ports are left out unless the user asked
    // for them by name.
    return state == PortState::Free || state == PortState::InUse || state == PortState::NoPermission;
}

} // namespace

std::vector<PortEntry> portStates(const std::vector<std::string>& names, const std::vector<std::string>& asked,
                                  const PortProbe& probe)
{
    std::vector<PortEntry> entries;
    for (const std::string& name : names) {
        // Every name is probed, even one that is then left out, in the order of names.
        const PortState state = stateOf(probe(name));
        // The search in asked is linear, and a name that appears twice in names is kept twice.
        if (listedUnasked(state) || std::find(asked.begin(), asked.end(), name) != asked.end())
            entries.push_back({name, state});
    }
    return entries;
}

std::string_view stateText(PortState state)
{
    switch (state) {
    case PortState::Free: return "free";
    case PortState::InUse: return "in use";
    case PortState::NoPermission: return "no permission";
    case PortState::StaleLock: return "stale lock";
    case PortState::Missing: return "missing";
    case PortState::NotASerialPort: return "not a serial port";
    case PortState::Unusable: return "cannot be opened";
    }
    // Reached only for a value outside the enumerators, and then the text is empty.
    return {};
}

std::string portsText(const std::vector<PortEntry>& entries)
{
    std::string text;
    for (const PortEntry& entry : entries)
        text += entry.name + "\t" + std::string(stateText(entry.state)) + "\n";
    return text;
}

std::string portsJson(const std::vector<PortEntry>& entries)
{
    std::string text = "[";
    for (const PortEntry& entry : entries) {
        // text.size() is 1 only before the first entry, just after the bracket, so each later
        // entry is preceded by a comma: two entries give "[\n  {...},\n  {...}\n]\n".
        text += (text.size() == 1 ? "\n  " : ",\n  ");
        text += "{\"port\": " + jsonString(entry.name) + ", \"state\": " + jsonString(stateText(entry.state)) + "}";
    }
    // An empty list gives "[]\n" on one line.
    return text + (entries.empty() ? "]\n" : "\n]\n");
}

} // namespace orvix::cli
