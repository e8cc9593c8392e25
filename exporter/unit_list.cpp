/*
 * Reads the units file and --unit arguments into unit entries and finds repeats among them. Each
 * line is split into blank-separated words and its first word is checked as a port by
 * portComplaint. A failing line becomes a numbered complaint and the reading goes on.
 * repeatedUnits compares ports through portIdentity, so one network server reached with another
 * protocol or host case still counts as one.
 */
#include "unit_list.h"

#include "exporter_words.h"

#include "link/network_port_name.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <unordered_map>

namespace orvix::exporter {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The line's words up to a comment.
std::vector<std::string_view> wordsOf(std::string_view line)
{
    std::vector<std::string_view> found;
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        // A '#' ends the line only at a word's start: "pump#2" stays one word.
        if (at == line.size() || line[at] == '#')
            return found;
        const std::size_t start = at;
        while (at < line.size() && !isBlank(line[at]))
            ++at;
        found.push_back(line.substr(start, at - start));
    }
}

// Nothing when `port` is a port the exporter can open; otherwise why not.
unit::MarkedText portComplaint(std::string_view port)
{
    // A text with a network scheme that does not parse gets the form to follow, not the general
    // complaint.
    if (link::hasNetworkScheme(port)) {
        if (link::parseNetworkPortName(port))
            return {};
        return words(ORVIX_TRANSLATE_NOOP("orvix-exporter", "%1 is not a network port name: give %2"),
                     {std::string(port), unit::MarkedText("orvix", link::kNetworkPortNameForm)});
    }
    if (port.starts_with('/'))
        return {};
    return words(ORVIX_TRANSLATE_NOOP("orvix-exporter",
                                      "\"%1\" is not a port: give a device's path (%2) or a network port name (%3)"),
                 {std::string(port), std::string("/dev/ttyUSB0"), std::string("rfc2217://HOST:PORT, tcp://HOST:PORT")});
}

// What tells two ports apart: a device by its path, a network server by its
// host (in any case) and port, whichever protocol reaches it.
std::string portIdentity(const std::string& port)
{
    const std::optional<link::NetworkPortName> network = link::parseNetworkPortName(port);
    if (!network)
        return port;
    std::string host = network->host;
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return "net " + host + " " + std::to_string(network->port);
}

} // namespace

UnitsReading readUnitsText(std::string_view text)
{
    UnitsReading reading;
    int number = 0;
    for (std::size_t at = 0; at < text.size();) {
        // A last line with no line feed ends at the text's end; a final line feed opens no further
        // line, as the loop stops at the text's size.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::vector<std::string_view> found = wordsOf(text.substr(at, end - at));
        ++number;
        at = end + 1;
        if (found.empty())
            continue;
        // The complaint quotes the third word, the first that cannot be taken.
        if (found.size() > 2) {
            reading.complaints.push_back(
                {number, words(ORVIX_TRANSLATE_NOOP("orvix-exporter", "more than a port and a name: \"%1\""),
                               {std::string(found[2])})});
            continue;
        }
        if (unit::MarkedText why = portComplaint(found[0]); !why.empty()) {
            reading.complaints.push_back({number, std::move(why)});
            continue;
        }
        // A line with the port alone uses the port as its name.
        const std::string_view name = found.size() == 2 ? found[1] : found[0];
        reading.units.push_back({std::string(found[0]), std::string(name), number});
    }
    return reading;
}

UnitArgument readUnitArgument(std::string_view text)
{
    const std::size_t equals = text.find('=');
    const std::string_view port = text.substr(0, equals);
    const std::string_view name = equals == std::string_view::npos ? port : text.substr(equals + 1);
    if (unit::MarkedText why = portComplaint(port); !why.empty())
        return {{}, std::move(why)};
    // "PORT=" leaves an empty name and is refused here; the port is checked first, so a bad port
    // is reported before a bad name.
    if (name.empty() || std::any_of(name.begin(), name.end(), [](char c) { return isBlank(c) || c == '\n'; }))
        return {{}, words(ORVIX_TRANSLATE_NOOP("orvix-exporter", "a unit's name is one word: \"%1\""), {std::string(name)})};
    return {{std::string(port), std::string(name), 0}, {}};
}

std::vector<Repeat> repeatedUnits(const std::vector<UnitEntry>& units)
{
    std::vector<Repeat> repeats;
    std::unordered_map<std::string, std::size_t> byName;
    std::unordered_map<std::string, std::size_t> byPort;
    for (std::size_t i = 0; i < units.size(); ++i) {
        // try_emplace keeps the first index under each key, so every repeat points at the earliest
        // entry; an entry that repeats both is reported once, by its port.
        const auto name = byName.try_emplace(units[i].name, i);
        const auto port = byPort.try_emplace(portIdentity(units[i].port), i);
        if (!port.second)
            repeats.push_back({units[i], units[port.first->second]});
        else if (!name.second)
            repeats.push_back({units[i], units[name.first->second]});
    }
    return repeats;
}

} // namespace orvix::exporter
