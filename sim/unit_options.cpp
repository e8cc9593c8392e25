/*
 * Turns the simulator's command-line arguments into UnitOptions. parseUnitOptions walks the
 * arguments in order and splits "--name=value" forms. It answers help and version at once and sets
 * the four fault flags directly. For any other name it takes the value from the same argument or
 * the next one and passes it to applyValue, which parses it with parseNumber and checks its range.
 * The first problem ends parsing and comes back as the message to print. A repeated option simply
 * overwrites the earlier value.
 */
#include "unit_options.h"

#include <charconv>
#include <cmath>

namespace orvix::sim {

namespace {

// Succeeds only if from_chars consumes the whole text: "12" gives 12, but "12ms", " 12", "+12" and
// "" give nothing. A value too large for Number fails through the error code.
template <typename Number>
std::optional<Number> parseNumber(const std::string& text)
{
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || text.empty())
        return std::nullopt;
    return value;
}

// Stores one valued option; the complaint, or nothing when it was good.
std::optional<std::string> applyValue(UnitOptions& options, const std::string& name, const std::string& value)
{
    const std::string bad = "invalid value for " + name + ": '" + value + "'";
    if (name == "--status-rate") {
        const auto rate = parseNumber<int>(value);
        // Each valued option has its own closed range. For example, --status-rate 1001 and
        // --scan-pace 0 are both refused with the range in the message.
        if (!rate || *rate < 0 || *rate > 1000)
            return bad + " (0..1000 frames a second)";
        options.statusRate = *rate;
    } else if (name == "--scan-pace") {
        const auto pace = parseNumber<int>(value);
        if (!pace || *pace < 1 || *pace > 60000)
            return bad + " (1..60000 ms)";
        options.scanPace = std::chrono::milliseconds{*pace};
    } else if (name == "--noise-burst") {
        const auto seconds = parseNumber<int>(value);
        if (!seconds || *seconds < 5 || *seconds > 86400)
            return bad + " (5..86400 seconds)";
        options.noiseBurstEvery = std::chrono::seconds{*seconds};
    } else if (name == "--seed") {
        const auto seed = parseNumber<std::uint64_t>(value);
        if (!seed)
            return bad + " (a whole number)";
        options.seed = *seed;
    } else if (name == "--drop-replies") {
        const auto chance = parseNumber<double>(value);
        // Written as a negated range test, so a "nan" parsed by from_chars also fails, since every
        // comparison with NaN is false; "inf" fails the upper bound.
        if (!chance || !(*chance >= 0.0 && *chance <= 1.0))
            return bad + " (a probability, 0..1)";
        options.faults.dropReplies = *chance;
    } else if (name == "--reply-delay") {
        const auto delay = parseNumber<int>(value);
        if (!delay || *delay < 0 || *delay > 10000)
            return bad + " (0..10000 ms)";
        options.faults.replyDelay = std::chrono::milliseconds{*delay};
    } else if (name == "--levels") {
        if (value == "gentle")
            options.levels = Levels::Gentle;
        else if (value == "random")
            options.levels = Levels::Random;
        else if (value == "steady")
            options.levels = Levels::Steady;
        else
            return bad + " (gentle, random or steady)";
    } else if (name == "--hangup-after") {
        const auto seconds = parseNumber<double>(value);
        // Zero, negative, NaN and infinite values fail here; fractions are allowed.
        if (!seconds || !(*seconds > 0.0 && *seconds <= 1e6))
            return bad + " (seconds, more than 0)";
        // Seconds become whole milliseconds by rounding: 2.5 gives 2500 ms, 0.0006 gives 1 ms.
        options.faults.hangupAfter = std::chrono::milliseconds{std::llround(*seconds * 1000.0)};
    } else {
        return "unknown option: " + name;
    }
    return std::nullopt;
}

// Must name exactly the options applyValue handles; a name listed here but not there reaches
// applyValue's unknown-option complaint.
bool takesValue(const std::string& name)
{
    return name == "--status-rate" || name == "--scan-pace" || name == "--seed" || name == "--noise-burst" || name == "--drop-replies" || name == "--reply-delay" ||
           name == "--hangup-after" || name == "--levels";
}

} // namespace

std::variant<UnitOptions, ShowHelp, ShowVersion, std::string> parseUnitOptions(const std::vector<std::string>& args)
{
    UnitOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only names starting with "--" are split: "--seed=7" gives "--seed" and "7". "-h=1" stays
        // whole and is unknown. "--seed=" gives an empty value, which parseNumber refuses.
        if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }

        // Help and version win only from their position onward; a bad option before them has
        // already returned its complaint. A value attached as "--help=x" is ignored.
        if (name == "--help" || name == "-h")
            return ShowHelp{};
        if (name == "--version" || name == "-v")
            return ShowVersion{};
        if (name == "--silent" || name == "--garbage" || name == "--chunked" || name == "--status-before-reply") {
            // A flag never takes a value, so "--garbage=1" is refused rather than read as true.
            if (value)
                return name + " takes no value";
            // Picks a reference to the matching field, so the one assignment below sets whichever
            // flag was named.
            bool& flag = name == "--silent"    ? options.faults.silent
                         : name == "--garbage" ? options.faults.garbage
                         : name == "--chunked" ? options.faults.chunked
                                               : options.faults.statusBeforeReply;
            flag = true;
            continue;
        }
        if (!takesValue(name))
            return "unknown option: " + name;
        // The next argument is taken as the value whatever it looks like. "--seed --silent" reads
        // "--silent" as the seed and fails with "a whole number".
        if (!value) {
            if (i + 1 == args.size())
                return name + " needs a value";
            value = args[++i];
        }
        if (auto complaint = applyValue(options, name, *value))
            return *complaint;
    }
    // Options never named keep the defaults from UnitOptions and Faults.
    return options;
}

// Lists the same options and ranges that applyValue and parseUnitOptions accept.
std::string unitOptionsHelp(const std::string& program)
{
    return "Usage: " + program + " [OPTIONS]\n"
           "Plays an Orvix unit on a pseudo-terminal. The first line printed is the path of\n"
           "the console's end; open it as the serial port. Serves until SIGTERM or SIGINT.\n"
           "Every command handled is logged on standard error.\n"
           "\n"
           "  --status-rate N       status frames a second, 0 for none (default 10)\n"
           "  --scan-pace MS        milliseconds between scan points (default 25)\n"
           "  --seed N              seed of the measured levels and of the faults (default 1)\n"
           "  --noise-burst SECS    a burst of noise every SECS seconds (5..86400), 3 s long,\n"
           "                        on CH1, CH2 and CH3 in turn, as a motor nearby would make\n"
           "  --levels gentle|random|steady\n"
           "                        gentle: levels drift as in a quiet shop (default);\n"
           "                        random: all six levels and three status bytes change on\n"
           "                        every status frame; steady: every status frame is the\n"
           "                        first of random's, so the seed tells what it holds\n"
           "  --silent              never answer and send nothing\n"
           "  --garbage             send random bytes between frames now and then\n"
           "  --chunked             write frames in random small chunks a few ms apart\n"
           "  --drop-replies P      leave each reply unsent with probability P (0..1)\n"
           "  --reply-delay MS      answer each command MS ms late, as a slow unit (0..10000)\n"
           "  --hangup-after SECS   close the line after SECS seconds and quit\n"
           "  --status-before-reply\n"
           "                        send a status frame just ahead of every reply\n"
           "  -h, --help            show this help\n"
           "  -v, --version         show the version\n";
}

} // namespace orvix::sim
