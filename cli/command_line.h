#pragma once

#include "assignments.h"

#include "unit/marked_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvix::cli {

enum class Command : std::uint8_t { Ports, Read, Write, Reset, Scan, Monitor };
enum class MonitorFormat : std::uint8_t { Text, Csv, JsonLines };

// What to do, checked: every value given is good and goes with the command.
struct Invocation {
    Command command = Command::Ports;
    std::string port;       // --port, else ORVIX_PORT; for `ports` an extra name to try
    bool simulate = false;  // the built-in simulated unit instead
    std::optional<std::string> logFile;  // --log: the traffic log, for every command that opens the port
    bool json = false;
    bool yes = false;                 // reset: no question
    std::optional<std::string> from;  // write: a file `read --json` wrote, applied first
    Assignments changes;              // write: --preset and --set, in the order given
    std::optional<std::string> outFile;  // scan: the phase data file
    std::optional<std::string> csvFile;  // scan
    MonitorFormat format = MonitorFormat::Text;
    std::optional<double> durationSeconds;  // monitor
};

struct ShowHelp {
    std::string text;
};
struct ShowVersion {};
struct UsageError {
    unit::MarkedText message;
    std::optional<Command> command;  // whose --help to point to
};

using ParsedCommandLine = std::variant<Invocation, ShowHelp, ShowVersion, UsageError>;

// The arguments after the program's name; options may stand before or after
// the command. `portFromEnvironment` is ORVIX_PORT's value, or empty.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args, std::string_view portFromEnvironment);

std::string_view commandName(Command command);

// The program's help, with every option; a command's, with its own.
std::string programHelp();
std::string commandHelp(Command command);

} // namespace orvix::cli
