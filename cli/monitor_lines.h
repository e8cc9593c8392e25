#pragma once

#include "command_line.h"

#include "link/frames.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace orvix::cli {

// A status frame's bytes as the unit sends them, CH1..CH3.
struct StatusBytes {
    std::array<std::uint8_t, link::kChannelCount> signal{};
    std::array<std::uint8_t, link::kChannelCount> noise{};
    std::array<std::uint8_t, link::kChannelCount> status{};
};

// Nothing unless the frame is a whole status frame.
std::optional<StatusBytes> statusBytesOf(link::Block frame);

// The CSV heading line; empty for the other formats.
std::string monitorHeading(MonitorFormat format);

// One frame's line, ending in a newline, appended to `out`. `seconds` is the
// time since the monitor started. Columns: time, ch1_signal, ch1_noise,
// ch2_signal, ch2_noise, ch3_signal, ch3_noise, ch1_status, ch2_status,
// ch3_status; text shows the status bytes in hex, CSV and JSON as numbers.
void appendMonitorLine(std::string& out, MonitorFormat format, double seconds, const StatusBytes& frame);

} // namespace orvix::cli
