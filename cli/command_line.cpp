/*
 * Parses orvixctl's arguments into an Invocation, a help text, a version request or a usage error,
 * and builds the help texts from the same tables. kCommands and kOptions describe each command and
 * option; an option's `commands` mask, one bit per Command, says which commands take it.
 * parseCommandLine first collects the command word and each option with its value text, answers
 * --help and --version before anything else is checked, then applies the options through take()
 * and checks how they combine. Because the help walks the same tables, an option added to kOptions
 * shows up in the help of every command its mask names.
 */
#include "command_line.h"

#include "words.h"

#include "translations/language_rule.h"

#include "link/network_port_name.h"
#include "unit/presets.h"
#include "unit/setting_names.h"
#include "unit/text_mark.h"

#include <array>
#include <charconv>
#include <cmath>

namespace orvix::cli {

namespace {

using unit::MarkedText;

// The complaint for a value outside a fixed set, naming the option, the value given and the
// accepted choices; --format and --lang use it.
MarkedText noneOf(std::string_view option, const std::string& value, const char* choices)
{
    return words(ORVIX_TRANSLATE_NOOP("orvixctl", "%1: \"%2\" is none of %3"),
                 {std::string(option), value, std::string(choices)});
}

// A command's word, its one-line summary for the program help, and the details for its own help;
// details may hold the marker ENTRIES, which commandHelp replaces.
struct CommandSpec {
    Command command;
    std::string_view name;
    std::string_view summary;
    std::string_view details;
};

// commandName and commandHelp index this array by the Command value, so the entries must stay in
// the enum's order, Ports through Monitor.
constexpr std::array<CommandSpec, 6> kCommands = {{
    {Command::Ports, "ports", "list the serial ports, each with its state (free, in use, no permission)",
     "One port a line: its name, a tab, its state. With --simulate the built-in simulated unit heads the\n"
     "list; --port adds a port the system does not list (a pseudo-terminal, say).\n"},
    {Command::Read, "read", "connect, read the settings, disconnect; print them one a line as \"name value\"",
     "As Connect, Read settings and Disconnect in the console. List settings show their entries' texts\n"
     "(ENTRIES), the rest numbers. --json prints one flat JSON object with the\n"
     "same names as keys; `write --from` takes it back.\n"},
    {Command::Write, "write", "change settings and write them to the unit; read them back and show what changed",
     "Connects (which loads the unit's settings), applies --from, then --preset and --set in the order\n"
     "given, writes the whole record, reads it back and prints \"name old -> new\" for each change\n"
     "(with --json, the record as read back, as `read --json` prints it). Every value is checked\n"
     "against its range before anything is sent. Exit status 1 if the read-back differs from what\n"
     "was written.\n"},
    {Command::Reset, "reset", "restore the unit's factory settings and print them",
     "Asks first on a terminal; without one it needs --yes.\n"},
    {Command::Scan, "scan", "run a full phase scan, save the phase data and print the quietest phase of each sync mode",
     "Shows a progress bar on a terminal. --out writes the phase data file the console's \"open data\"\n"
     "loads; --csv the same table for spreadsheets. Ctrl-C stops the scan on the unit, disconnects and\n"
     "exits with status 130, writing no file. A scan whose points stop coming for 5 s is stopped too.\n"},
    {Command::Monitor, "monitor", "stream the live status frames, one a line",
     "Each line: seconds since the start, the signal and noise bytes of CH1, CH2 and CH3 as the unit\n"
     "sends them, and the three channels' status bytes. Runs for --duration seconds or until Ctrl-C;\n"
     "a summary (frames, rate, stretches of bytes that were no frame) goes to stderr at the end.\n"},
}};

// The command's bit in an option's mask: Ports is 1, Read 2, and so on up to Monitor, which is 32.
constexpr unsigned bit(Command command)
{
    return 1U << static_cast<unsigned>(command);
}
// Bits 0 to 5 set, one for each of the six commands.
constexpr unsigned kAll = 0x3F;

enum class Opt : std::uint8_t { Port, Simulate, Log, Json, Preset, Set, From, Yes, Out, Csv, Format, Duration, Lang, Help, Version };

struct OptionSpec {
    Opt option;
    std::string_view name;
    // An option without a value name is a switch: parseCommandLine refuses "=value" on it and
    // never consumes the next argument for it.
    std::string_view valueName;  // empty: a switch
    // parseCommandLine refuses an option whose mask lacks the chosen command's bit.
    unsigned commands;
    std::string_view help;
};

// The order here is also the order of the options in every help text. The --preset help line is
// completed by optionLines with the list of preset names.
constexpr std::array<OptionSpec, 15> kOptions = {{
    {Opt::Port, "--port", "PATH", kAll,
     "the unit's serial port, or rfc2217://HOST:PORT or tcp://HOST:PORT for a unit behind a serial device "
     "server (default: the ORVIX_PORT environment variable)"},
    {Opt::Simulate, "--simulate", "", kAll, "use the built-in simulated unit, as the console's --simulate"},
    {Opt::Log, "--log", "FILE", kAll & ~bit(Command::Ports),
     "write every byte sent and received to FILE, with what it was (man orvixctl)"},
    {Opt::Json, "--json", "", bit(Command::Ports) | bit(Command::Read) | bit(Command::Write) | bit(Command::Reset),
     "print JSON"},
    {Opt::Preset, "--preset", "NAME", bit(Command::Write),
     "a sensitivity preset: "},  // and their names
    {Opt::Set, "--set", "NAME=VALUE", bit(Command::Write), "one setting; may be given more than once"},
    {Opt::From, "--from", "FILE", bit(Command::Write), "settings from a file that `read --json` wrote"},
    {Opt::Yes, "--yes", "", bit(Command::Reset), "reset without asking"},
    {Opt::Out, "--out", "FILE", bit(Command::Scan), "write the phase data file"},
    {Opt::Csv, "--csv", "FILE", bit(Command::Scan), "write the phase table as CSV"},
    {Opt::Format, "--format", "FORMAT", bit(Command::Monitor), "text (default), csv or json (JSON lines)"},
    {Opt::Duration, "--duration", "S", bit(Command::Monitor), "stop after S seconds (default: at Ctrl-C)"},
    {Opt::Lang, "--lang", "LANG", kAll,
     "the language of the messages on stderr: zh_CN or en (default: the system's); stdout stays as it is"},
    {Opt::Help, "--help", "", kAll, "show this help"},
    {Opt::Version, "--version", "", kAll, "show the version"},
}};

// Shown in the program help and in the help of read and write.
constexpr std::string_view kSettingNames =
    "Settings: antenna_mode, sync_mode, tag_bandwidth, phase, rx_delay, alarm_time, and per channel\n"
    "ch1_tag_energy, ch1_filter, ch1_snr (ch2_..., ch3_...).\n";

// Ends every help text, the program's and each command's.
constexpr std::string_view kExitStatus =
    "Exit status: 0 done, 1 the unit did not answer or a reply failed its test, 2 usage error,\n"
    "3 the port or the --log file cannot be opened, 4 the port was lost mid-command, 130 a scan\n"
    "stopped by Ctrl-C.\n";

// Exact match on the whole word; null for an unknown word, which parseCommandLine reports as a
// usage error.
const CommandSpec* commandNamed(std::string_view name)
{
    for (const CommandSpec& known : kCommands) {
        if (known.name == name)
            return &known;
    }
    return nullptr;
}

// Exact match; parseCommandLine passes only the part before any '=', so "--port=x" looks up
// "--port".
const OptionSpec* optionNamed(std::string_view name)
{
    // The short forms the console and the simulated unit take too.
    if (name == "-h")
        name = "--help";
    else if (name == "-v")
        name = "--version";
    // Linear search over the 15 entries; null for an unknown name.
    for (const OptionSpec& known : kOptions) {
        if (known.name == name)
            return &known;
    }
    return nullptr;
}

// One line for each option whose mask shares a bit with `commands`: kAll gives every option,
// bit(command) only that command's own.
std::string optionLines(unsigned commands)
{
    std::string text;
    for (const OptionSpec& known : kOptions) {
        if ((known.commands & commands) == 0)
            continue;
        // -h and -v appear beside their long names because optionNamed accepts those short forms.
        std::string head = known.option == Opt::Help      ? "  -h, --help"
                           : known.option == Opt::Version ? "  -v, --version"
                                                          : "  " + std::string(known.name);
        if (!known.valueName.empty())
            head += " " + std::string(known.valueName);
        // Pads the head to 22 columns, or to two spaces beyond its length if it is longer. For
        // example, "  --port PATH" is 13 characters and gets 9 spaces, so every help text starts
        // in the same column.
        head.resize(std::max<std::size_t>(head.size() + 2, 22), ' ');
        text += head + std::string(known.help);
        if (known.option == Opt::Preset)
            text += unit::quotedList(unit::presetNames());
        text += "\n";
    }
    return text;
}

// An option as written, with its value text (empty for a switch); it is checked against the
// command and applied only after the whole argument list has been read.
struct Given {
    const OptionSpec* known;
    std::string value;
};

// The whole text must be a finite number above zero. "2.5" gives 2.5. "", "0", "-1", "5s", "+5"
// and " 5" give nullopt, as do "inf" and "nan", which from_chars reads but isfinite rejects.
std::optional<double> positiveSeconds(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

// Applies one option's value to the invocation; a complaint, or nothing.
MarkedText take(Invocation& invocation, const Given& given)
{
    const std::string option(given.known->name);
    // These four options name a file, and "--out=" or an empty next argument leaves them with an
    // empty name, which is refused here.
    const bool namesAFile = given.known->option == Opt::Log || given.known->option == Opt::From ||
                            given.known->option == Opt::Out || given.known->option == Opt::Csv;
    if (namesAFile && given.value.empty())
        return words(ORVIX_TRANSLATE_NOOP("orvixctl", "%1: no file name given"), {option});
    switch (given.known->option) {
    // A repeated value option replaces the earlier value, so the last --port, --log, --out and so
    // on wins.
    case Opt::Port: invocation.port = given.value; break;
    case Opt::Simulate: invocation.simulate = true; break;
    case Opt::Log: invocation.logFile = given.value; break;
    case Opt::Json: invocation.json = true; break;
    case Opt::Yes: invocation.yes = true; break;
    case Opt::From: invocation.from = given.value; break;
    case Opt::Out: invocation.outFile = given.value; break;
    case Opt::Csv: invocation.csvFile = given.value; break;
    // Both append to `changes` in command-line order. When applyAssignments later applies them in
    // order, a --set after a --preset overrides that preset's value for the same field.
    case Opt::Preset:
    case Opt::Set: {
        ParsedAssignments parsed =
            given.known->option == Opt::Preset ? presetAssignments(given.value) : parseSetting(given.value);
        if (!parsed.ok())
            return words(ORVIX_TRANSLATE_NOOP("orvixctl", "%1: %2"), {option, std::move(parsed.complaint)});
        invocation.changes.insert(invocation.changes.end(), parsed.assignments.begin(), parsed.assignments.end());
        break;
    }
    case Opt::Format:
        if (given.value == "text")
            invocation.format = MonitorFormat::Text;
        else if (given.value == "csv")
            invocation.format = MonitorFormat::Csv;
        else if (given.value == "json")
            invocation.format = MonitorFormat::JsonLines;
        else
            return noneOf(option, given.value, "text, csv, json");
        break;
    case Opt::Duration:
        // The value is stored before it is checked; a failure returns a usage error, which ends
        // the parse, so the bad value is never used.
        invocation.durationSeconds = positiveSeconds(given.value);
        if (!invocation.durationSeconds)
            return words(ORVIX_TRANSLATE_NOOP("orvixctl", "%1: \"%2\" is not a number of seconds above 0"),
                        {option, given.value});
        break;
    case Opt::Lang:
        // main() has set the language from it already; here it is only checked.
        if (!translations::languageNamed(given.value))
            return noneOf(option, given.value, "zh_CN, en");
        break;
    case Opt::Help:
    // Already recorded in parseCommandLine's help and version flags, so there is nothing to apply
    // here.
    case Opt::Version: break;
    }
    return {};
}

} // namespace

// Relies on kCommands being in the enum's order.
std::string_view commandName(Command command)
{
    return kCommands[static_cast<std::size_t>(command)].name;
}

// Two passes: the loop below collects the command and the raw options, then, once the command is
// known, each option is checked against it and applied in the order given.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args, std::string_view portFromEnvironment)
{
    const CommandSpec* command = nullptr;
    std::vector<Given> given;
    bool help = false;
    bool version = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Any argument not starting with '-' is the command; a second such argument is refused. A
        // lone "-" starts with '-', so it is looked up as an option and reported as unknown.
        if (!arg.starts_with('-')) {
            if (command)
                return UsageError{words(ORVIX_TRANSLATE_NOOP("orvixctl", "unexpected argument \"%1\""), {arg}),
                                  command->command};
            command = commandNamed(arg);
            if (!command)
                return UsageError{words(ORVIX_TRANSLATE_NOOP("orvixctl", "no command is called \"%1\""), {arg}),
                                  std::nullopt};
            continue;
        }
        // Splits at the first '='; with no '=' (npos), substr keeps the whole argument as the
        // name.
        const std::size_t equals = arg.find('=');
        const OptionSpec* known = optionNamed(std::string_view(arg).substr(0, equals));
        if (!known)
            return UsageError{
                words(ORVIX_TRANSLATE_NOOP("orvixctl", "no option is called %1"), {arg.substr(0, equals)}),
                std::nullopt};
        // Only noted here: an unknown option or command word anywhere still gives a usage error,
        // even beside --help. Help and version are answered after the loop, before any option is
        // checked against the command.
        help = help || known->option == Opt::Help;
        version = version || known->option == Opt::Version;
        // A value option takes "=value" or else the next argument, whatever it looks like: "--port
        // --json" sets the port to "--json".
        if (known->valueName.empty()) {
            if (equals != std::string::npos)
                return UsageError{
                    words(ORVIX_TRANSLATE_NOOP("orvixctl", "%1 takes no value"), {std::string(known->name)}),
                    std::nullopt};
            given.push_back({known, {}});
        } else if (equals != std::string::npos) {
            given.push_back({known, arg.substr(equals + 1)});
        } else if (i + 1 < args.size()) {
            given.push_back({known, args[++i]});
        } else {
            return UsageError{words(ORVIX_TRANSLATE_NOOP("orvixctl", "%1 needs a value (%2)"),
                                   {std::string(known->name), std::string(known->valueName)}),
                              std::nullopt};
        }
    }
    // With a command, that command's help is shown; options that do not go with it are not
    // reported, since this returns before the second pass.
    if (help)
        return ShowHelp{command ? commandHelp(command->command) : programHelp()};
    if (version)
        return ShowVersion{};
    if (!command)
        return UsageError{words(ORVIX_TRANSLATE_NOOP("orvixctl", "no command given")), std::nullopt};

    Invocation invocation;
    invocation.command = command->command;
    // The environment's port is set first, so a --port applied in the loop below replaces it.
    invocation.port = std::string(portFromEnvironment);
    bool portGiven = false;
    for (const Given& option : given) {
        // An option whose mask lacks the command's bit, for example --yes with read.
        if ((option.known->commands & bit(command->command)) == 0)
            return UsageError{words(ORVIX_TRANSLATE_NOOP("orvixctl", "%1 does not go with %2"),
                                   {std::string(option.known->name), std::string(command->name)}),
                              command->command};
        portGiven = portGiven || option.known->option == Opt::Port;
        if (MarkedText complaint = take(invocation, option); !complaint.empty())
            return UsageError{complaint, command->command};
    }
    // For every command but ports, --simulate excludes --port and clears any port taken from
    // ORVIX_PORT. For ports, the port stays as an extra name to try beside the simulated unit.
    if (invocation.simulate) {
        if (portGiven && invocation.command != Command::Ports)
            return UsageError{words(ORVIX_TRANSLATE_NOOP("orvixctl", "%1 and %2 do not go together"),
                                   {std::string("--port"), std::string("--simulate")}),
                              command->command};
        if (invocation.command != Command::Ports)
            invocation.port.clear();
    } else if (invocation.port.empty() && invocation.command != Command::Ports) {
        return UsageError{words(ORVIX_TRANSLATE_NOOP("orvixctl", "no port: give %1, set %2, or use %3"),
                               {std::string("--port PATH"), std::string("ORVIX_PORT"), std::string("--simulate")}),
                          command->command};
    }
    // Only a name with a network scheme is checked for form; a serial device path passes
    // unchecked. This also applies to the extra name given to ports.
    if (link::hasNetworkScheme(invocation.port) && !link::parseNetworkPortName(invocation.port))
        return UsageError{words(ORVIX_TRANSLATE_NOOP("orvixctl", "%1 is not a network port name: give %2"),
                               {invocation.port, MarkedText("orvix", link::kNetworkPortNameForm)}),
                          command->command};
    // write needs at least one source: --from on its own is enough, as is any --preset or --set.
    if (invocation.command == Command::Write && !invocation.from && invocation.changes.empty())
        return UsageError{words(ORVIX_TRANSLATE_NOOP("orvixctl", "nothing to write: give %1, %2 or %3"),
                               {std::string("--preset"), std::string("--set"), std::string("--from")}),
                          command->command};
    return invocation;
}

std::string programHelp()
{
    std::string text =
        "Usage: orvixctl COMMAND [OPTIONS]\n\n"
        "The Orvix tag-detection unit from the command line, over the console's own device link.\n\n"
        "Commands:\n";
    for (const CommandSpec& known : kCommands) {
        // Command names are padded to 12 columns; "  monitor", the longest at 9 characters, fits
        // with room to spare.
        std::string name = "  " + std::string(known.name);
        name.resize(12, ' ');
        text += name + std::string(known.summary) + "\n";
    }
    text += "\nOptions, before or after the command (`orvixctl COMMAND --help` shows a command's own):\n";
    text += optionLines(kAll);
    text += "\n" + std::string(kSettingNames) + "\n" + std::string(kExitStatus);
    return text;
}

std::string commandHelp(Command command)
{
    // Indexing by the enum value relies on kCommands' order.
    const CommandSpec& known = kCommands[static_cast<std::size_t>(command)];
    std::string details(known.details);
    // The first entry of each list setting, as examples.
    if (const std::size_t at = details.find("ENTRIES"); at != std::string::npos) {
        const std::array<std::string_view, 3> firstEntries = {
            unit::kAntennaModeNames[0], unit::kSyncModeNames[0], unit::kTagBandwidthNames[0]};
        details.replace(at, std::string_view("ENTRIES").size(), unit::quotedList(firstEntries));
    }
    std::string text = "Usage: orvixctl " + std::string(known.name) + " [OPTIONS]\n\n";
    text += std::string(known.summary) + ".\n" + details + "\nOptions:\n";
    text += optionLines(bit(command));
    // The setting names are shown only for the commands that print or take them by name.
    if (command == Command::Read || command == Command::Write)
        text += "\n" + std::string(kSettingNames);
    text += "\n" + std::string(kExitStatus);
    return text;
}

} // namespace orvix::cli
