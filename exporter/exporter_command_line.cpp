/*
 * Turns the exporter's arguments into one of four outcomes: an invocation, help, the version or a
 * usage error. One option table drives both the parsing and the help text. Each argument is looked
 * up in kOptions, and a value comes after "=" or as the next argument. The first problem found
 * returns a translated usage error at once. Help and version are only chosen once every argument
 * has parsed, and --listen values go through parseListenAddress.
 */
#include "exporter_command_line.h"

#include "exporter_words.h"

#include "translations/language_rule.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace orvix::exporter {

namespace {

enum class Opt : std::uint8_t { Units, Unit, Listen, ReleaseToken, Lang, Help, Version };

struct OptionSpec {
    Opt option;
    std::string_view name;
    std::string_view valueName;  // empty: a switch
    std::string_view help;
};

// The order here is the order of the option lines in the help text.
constexpr std::array<OptionSpec, 7> kOptions = {{
    {Opt::Units, "--units", "FILE",
     "the units to watch, one a line: a port (/dev/ttyUSB0, rfc2217://HOST:PORT, tcp://HOST:PORT) and an "
     "optional name; # starts a comment"},
    {Opt::Unit, "--unit", "PORT[=NAME]", "one more unit to watch; may be given more than once"},
    {Opt::Listen, "--listen", "ADDR:PORT",
     "where to serve the metrics: an IP address ([...] for IPv6, nothing for every address) and a port "
     "(default 127.0.0.1:9738)"},
    {Opt::ReleaseToken, "--release-token-file", "FILE",
     "also take releases from other hosts when they carry the token in FILE (default: from this machine only)"},
    {Opt::Lang, "--lang", "LANG", "the language of the messages: zh_CN or en (default: the system's)"},
    {Opt::Help, "--help", "", "show this help"},
    {Opt::Version, "--version", "", "show the version"},
}};

const OptionSpec* optionNamed(std::string_view name)
{
    // The short forms match only as whole arguments, since "=" is split off only after "--". So
    // "-h=x" stays unknown and is reported as "no option is called -h=x".
    if (name == "-h")
        name = "--help";
    else if (name == "-v")
        name = "--version";
    const auto* found = std::find_if(kOptions.begin(), kOptions.end(),
                                     [&](const OptionSpec& known) { return known.name == name; });
    return found == kOptions.end() ? nullptr : found;
}

std::optional<std::uint16_t> portNumber(std::string_view text)
{
    unsigned value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no sign or space, so "+80" and " 80" fail on stop != end; "97x" stops at
    // 'x' and fails too. Leading zeros pass: "080" gives 80, and "0" and "65536" fall outside
    // 1..65535.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value < 1 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

bool isIpv4(std::string_view host)
{
    int parts = 0;
    for (std::size_t at = 0; at <= host.size(); ++parts) {
        const std::size_t dot = std::min(host.find('.', at), host.size());
        const std::string_view part = host.substr(at, dot - at);
        unsigned value = 0;
        const auto [stop, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || part.size() > 3 || error != std::errc{} || stop != part.data() + part.size() || value > 255)
            return false;
        at = dot + 1;
    }
    return parts == 4;
}

bool isIpv6(std::string_view host)
{
    return host.find(':') != std::string_view::npos &&
           std::all_of(host.begin(), host.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; });
}

} // namespace

std::optional<ListenAddress> parseListenAddress(std::string_view text)
{
    // The last colon is the split, so IPv6 colons stay in the host: "[::1]:9738" gives host
    // "[::1]" and port "9738". An unbracketed "::1:9738" leaves host "::1", which is not IPv4 and
    // is refused.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::optional<std::uint16_t> port = portNumber(text.substr(colon + 1));
    std::string_view host = text.substr(0, colon);
    if (!port)
        return std::nullopt;
    if (host.starts_with('[') && host.ends_with(']')) {
        // "[]" leaves an empty host with no colon, so isIpv6 refuses it rather than reading it as
        // every address.
        host = host.substr(1, host.size() - 2);
        if (!isIpv6(host))
            return std::nullopt;
    } else if (!host.empty() && !isIpv4(host)) {
        return std::nullopt;
    }
    // An empty host, from ":9738", is kept empty, which ListenAddress reads as every address.
    return ListenAddress{std::string(host), *port};
}

ExporterCommandLine parseExporterCommandLine(const std::vector<std::string>& args)
{
    ExporterInvocation invocation;
    bool help = false;
    bool version = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The first "=" splits a long option, so the value may hold more:
        // "--unit=/dev/ttyUSB0=left" gives the name "--unit" and the value "/dev/ttyUSB0=left".
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        const OptionSpec* known = optionNamed(std::string_view(arg).substr(0, equals));
        if (!known) {
            // No leading dash: a stray positional argument. With a dash it is an unknown option,
            // reported without its value.
            if (!arg.starts_with('-'))
                return ExporterUsageError{
                    words(ORVIX_TRANSLATE_NOOP("orvix-exporter", "unexpected argument \"%1\""), {arg})};
            return ExporterUsageError{
                words(ORVIX_TRANSLATE_NOOP("orvix-exporter", "no option is called %1"), {arg.substr(0, equals)})};
        }
        std::string value;
        if (known->valueName.empty()) {
            if (equals != std::string::npos)
                return ExporterUsageError{words(ORVIX_TRANSLATE_NOOP("orvix-exporter", "%1 takes no value"),
                                                {std::string(known->name)})};
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like and skipped by the loop, so
            // "--units --help" names a file called "--help".
            value = args[++i];
        } else {
            return ExporterUsageError{words(ORVIX_TRANSLATE_NOOP("orvix-exporter", "%1 needs a value (%2)"),
                                            {std::string(known->name), std::string(known->valueName)})};
        }
        const std::string option(known->name);
        switch (known->option) {
        case Opt::Units:
        case Opt::ReleaseToken: {
            // Both file options share one path through a reference to whichever optional they
            // fill.
            std::optional<std::string>& file =
                known->option == Opt::Units ? invocation.unitsFile : invocation.releaseTokenFile;
            // Catches "--units=" and an empty next argument alike.
            if (value.empty())
                return ExporterUsageError{
                    words(ORVIX_TRANSLATE_NOOP("orvix-exporter", "%1: no file name given"), {option})};
            // A second --units or --release-token-file is refused rather than overriding the
            // first.
            if (file)
                return ExporterUsageError{
                    words(ORVIX_TRANSLATE_NOOP("orvix-exporter", "%1 may be given once"), {option})};
            file = value;
            break;
        }
        case Opt::Unit: {
            UnitArgument unit = readUnitArgument(value);
            // readUnitArgument reports a bad PORT[=NAME] through a non-empty complaint; it is
            // prefixed with the option's name.
            if (!unit.complaint.empty())
                return ExporterUsageError{
                    words(ORVIX_TRANSLATE_NOOP("orvix-exporter", "%1: %2"), {option, std::move(unit.complaint)})};
            invocation.units.push_back(std::move(unit.entry));
            break;
        }
        case Opt::Listen: {
            const std::optional<ListenAddress> listen = parseListenAddress(value);
            if (!listen)
                return ExporterUsageError{words(
                    ORVIX_TRANSLATE_NOOP("orvix-exporter",
                                         "%1: \"%2\" is not an address and port: give %3, %4 or %5"),
                    {option, value, std::string("127.0.0.1:9738"), std::string("[::1]:9738"), std::string(":9738")})};
            invocation.listen = *listen;
            break;
        }
        case Opt::Lang:
            // main() has set the language from it already; here it is only checked.
            if (!translations::languageNamed(value))
                return ExporterUsageError{
                    words(ORVIX_TRANSLATE_NOOP("orvix-exporter", "%1: \"%2\" is none of %3"),
                          {option, value, std::string("zh_CN, en")})};
            break;
        case Opt::Help: help = true; break;
        case Opt::Version: version = true; break;
        }
    }
    // Reached only when no argument failed. Help then wins over version, and both win over the
    // missing-units check, so "--help" alone shows help.
    if (help)
        return ExporterHelp{exporterHelp()};
    if (version)
        return ExporterVersion{};
    // At least one unit source is needed; a units file and --unit may also be given together.
    if (!invocation.unitsFile && invocation.units.empty())
        return ExporterUsageError{words(ORVIX_TRANSLATE_NOOP("orvix-exporter", "no units: give %1 or %2"),
                                        {std::string("--units FILE"), std::string("--unit PORT")})};
    return invocation;
}

std::string exporterHelp()
{
    std::string text =
        "Usage: orvix-exporter --units FILE [OPTIONS]\n"
        "       orvix-exporter --unit PORT[=NAME]... [OPTIONS]\n\n"
        "Keeps many Orvix units connected and serves each one's live state to Prometheus\n"
        "at http://ADDR:PORT/metrics. A unit that cannot be reached, goes silent or is\n"
        "lost is retried, 1 s after the first failure and up to 60 s apart.\n\n"
        "Options:\n";
    for (const OptionSpec& known : kOptions) {
        std::string head = known.option == Opt::Help      ? "  -h, --help"
                           : known.option == Opt::Version ? "  -v, --version"
                                                          : "  " + std::string(known.name);
        if (!known.valueName.empty())
            head += " " + std::string(known.valueName);
        // Pads the head to column 30, with at least two spaces before the help. "
        // --release-token-file FILE" is 27 wide and is padded to 30; a 29-wide head would become
        // 31.
        head.resize(std::max<std::size_t>(head.size() + 2, 30), ' ');
        text += head + std::string(known.help) + "\n";
    }
    text +=
        "\nReleasing a unit for service (the exporter disconnects it and leaves it alone\n"
        "for MINUTES, 1 to 1440, default 30; resume takes it back at once):\n"
        "  curl -X POST 'http://127.0.0.1:9738/release?unit=NAME&minutes=30'\n"
        "  curl -X POST 'http://127.0.0.1:9738/resume?unit=NAME'\n"
        "\nExit status: 0 stopped by SIGTERM or SIGINT, 2 usage error or a bad units file,\n"
        "3 the address cannot be listened on.\n";
    return text;
}

} // namespace orvix::exporter
