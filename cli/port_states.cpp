#include "port_states.h"

#include "json_text.h"

namespace orvix::cli {

std::vector<PortEntry> portStates(const std::vector<std::string>& names, const PortProbe& probe)
{
    std::vector<PortEntry> entries;
    for (const std::string& name : names) {
        switch (probe(name)) {
        case link::OpenStatus::Opened: entries.push_back({name, PortState::Free}); break;
        case link::OpenStatus::HeldElsewhere:
        case link::OpenStatus::ServerPortInUse: entries.push_back({name, PortState::InUse}); break;
        case link::OpenStatus::NoPermission: entries.push_back({name, PortState::NoPermission}); break;
        default: break;
        }
    }
    return entries;
}

std::string_view stateText(PortState state)
{
    switch (state) {
    case PortState::Free: return "free";
    case PortState::InUse: return "in use";
    case PortState::NoPermission: return "no permission";
    }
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
        text += (text.size() == 1 ? "\n  " : ",\n  ");
        text += "{\"port\": " + jsonString(entry.name) + ", \"state\": " + jsonString(stateText(entry.state)) + "}";
    }
    return text + (entries.empty() ? "]\n" : "\n]\n");
}

} // namespace orvix::cli
