#pragma once

#include "unit/marked_text.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvix::exporter {

// One unit to keep connected: its port as orvixctl takes it, and the name
// its metrics carry (the port's own name unless one is given).
struct UnitEntry {
    std::string port;
    std::string name;
    // Where it was given, for complaints: the units file's line, or 0 for --unit.
    int line = 0;
    friend bool operator==(const UnitEntry&, const UnitEntry&) = default;
};

// A line of the units file that cannot be taken, and why.
struct LineComplaint {
    int line = 0;
    unit::MarkedText why;
};

struct UnitsReading {
    std::vector<UnitEntry> units;
    std::vector<LineComplaint> complaints;  // every bad line, in line order
};

// The units file: one unit a line, its port and then, after blanks, an
// optional name; blank lines and everything from a word that starts with
// '#' to the line's end are left alone. A port is a device's absolute path
// or a network port name (rfc2217://HOST:PORT, tcp://HOST:PORT).
UnitsReading readUnitsText(std::string_view text);

// "--unit PORT[=NAME]"; the complaint when the port is no port.
struct UnitArgument {
    UnitEntry entry;
    unit::MarkedText complaint;
};
UnitArgument readUnitArgument(std::string_view text);

// Units that name the same port (a network server's host in any case, with
// either protocol) or the same name as one before them, each with the entry
// it repeats.
struct Repeat {
    UnitEntry entry;
    UnitEntry first;
};
std::vector<Repeat> repeatedUnits(const std::vector<UnitEntry>& units);

} // namespace orvix::exporter
