/*
 * Formats each status frame as a text, CSV or JSON line appended to the caller's buffer.
 * appendMonitorLine writes the time, the six levels from levelsOf and then the three status bytes,
 * all through LineWriter. monitorHeading builds the CSV heading from the same names JSON uses as
 * keys, so the columns keep one order in every format.
 */
#include "monitor_lines.h"

#include <array>
#include <charconv>

namespace orvix::cli {

namespace {

// A line is written by hand rather than by snprintf: at the line's full rate
// formatting was a fifth of what orvixctl monitor cost.
class LineWriter {
public:
    explicit LineWriter(std::string& out) : out_(out) {}

    void text(std::string_view text) { out_.append(text); }
    // As "%.3f" writes it.
    void seconds(double value)
    {
        std::array<char, 32> digits{};
        // Fixed with three decimals, e.g. 1.23456 gives "1.235".
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 3).ptr;
        out_.append(digits.data(), end);
    }
    // As "%u" writes it, or "%3u" with `width` 3.
    void number(unsigned value, std::size_t width = 0)
    {
        std::array<char, 3> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
        const auto length = static_cast<std::size_t>(end - digits.data());
        // Spaces are added on the left up to `width`, e.g. 7 with width 3 gives "  7".
        if (length < width)
            out_.append(width - length, ' ');
        out_.append(digits.data(), end);
    }
    // As "%02x" writes it.
    void hex(std::uint8_t value)
    {
        static constexpr char kDigits[] = "0123456789abcdef";
        // High nibble first, then the low one, e.g. 0x3c gives "3c".
        out_.push_back(kDigits[value >> 4]);
        out_.push_back(kDigits[value & 0xF]);
    }

private:
    std::string& out_;
};

// The levels in the columns' order: CH1 signal and noise, CH2's, CH3's.
std::array<unsigned, 6> levelsOf(const unit::StatusReading& frame)
{
    // Channels 0 to 2 give CH1 to CH3. Their status bytes are written afterwards, by iterating the
    // frame.
    return {frame[0].signal, frame[0].noise, frame[1].signal, frame[1].noise, frame[2].signal, frame[2].noise};
}

constexpr std::array<std::string_view, 10> kJsonNames = {"time",       "ch1_signal", "ch1_noise",  "ch2_signal",
                                                          "ch2_noise",  "ch3_signal", "ch3_noise",  "ch1_status",
                                                          "ch2_status", "ch3_status"};

} // namespace

std::string monitorHeading(MonitorFormat format)
{
    // Text and JSON lines get no heading.
    if (format != MonitorFormat::Csv)
        return {};
    std::string heading;
    for (std::string_view name : kJsonNames) {
        // A comma goes before every name except the first.
        heading += heading.empty() ? "" : ",";
        heading += name;
    }
    return heading + '\n';
}

void appendMonitorLine(std::string& out, MonitorFormat format, double seconds, const unit::StatusReading& f)
{
    LineWriter line(out);
    switch (format) {
    case MonitorFormat::Text:
        line.seconds(seconds);
        for (unsigned level : levelsOf(f)) {
            line.text(" ");
            // Padding to three columns keeps levels of up to three digits aligned.
            line.number(level, 3);
        }
        for (const unit::ChannelReading& channel : f) {
            line.text(" ");
            line.hex(channel.statusBits);
        }
        break;
    case MonitorFormat::Csv:
        line.seconds(seconds);
        for (unsigned level : levelsOf(f)) {
            line.text(",");
            line.number(level);
        }
        for (const unit::ChannelReading& channel : f) {
            line.text(",");
            line.number(channel.statusBits);
        }
        break;
    case MonitorFormat::JsonLines: {
        // Each call to name writes the next key and advances column, so the ten calls cover
        // kJsonNames in order.
        std::size_t column = 0;
        const auto name = [&](std::string_view separator) {
            line.text(separator);
            line.text("\"");
            line.text(kJsonNames[column++]);
            line.text("\": ");
        };
        // Gives lines such as {"time": 1.235, "ch1_signal": 12, ..., "ch3_status": 0}.
        name("{");
        line.seconds(seconds);
        for (unsigned level : levelsOf(f)) {
            name(", ");
            line.number(level);
        }
        for (const unit::ChannelReading& channel : f) {
            name(", ");
            line.number(channel.statusBits);
        }
        line.text("}");
        break;
    }
    }
    // Every format's line ends in a newline.
    line.text("\n");
}

} // namespace orvix::cli
