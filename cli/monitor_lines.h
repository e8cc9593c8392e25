#pragma once

#include "command_line.h"

#include "unit/frames.h"

#include <string>

namespace orvix::cli {

// The CSV heading line; empty for the other formats.
std::string monitorHeading(MonitorFormat format);

// One status frame's line, its bytes as the unit sends them, ending in a newline, appended to `out`. `seconds` is the
// time since the monitor started. Columns: time, ch1_signal, ch1_noise,
// ch2_signal, ch2_noise, ch3_signal, ch3_noise, ch1_status, ch2_status,
// ch3_status; text shows the status bytes in hex, CSV and JSON as numbers.
void appendMonitorLine(std::string& out, MonitorFormat format, double seconds, const unit::StatusReading& frame);

} // namespace orvix::cli
