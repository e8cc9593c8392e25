#include "monitor_lines.h"

#include <cstdio>

namespace orvix::cli {

std::string monitorHeading(MonitorFormat format)
{
    if (format != MonitorFormat::Csv)
        return {};
    return "time,ch1_signal,ch1_noise,ch2_signal,ch2_noise,ch3_signal,ch3_noise,ch1_status,ch2_status,ch3_status\n";
}

void appendMonitorLine(std::string& out, MonitorFormat format, double seconds, const unit::StatusReading& f)
{
    const char* pattern = nullptr;
    switch (format) {
    case MonitorFormat::Text: pattern = "%.3f %3u %3u %3u %3u %3u %3u %02x %02x %02x\n"; break;
    case MonitorFormat::Csv: pattern = "%.3f,%u,%u,%u,%u,%u,%u,%u,%u,%u\n"; break;
    case MonitorFormat::JsonLines:
        pattern = "{\"time\": %.3f, \"ch1_signal\": %u, \"ch1_noise\": %u, \"ch2_signal\": %u, \"ch2_noise\": %u, "
                  "\"ch3_signal\": %u, \"ch3_noise\": %u, \"ch1_status\": %u, \"ch2_status\": %u, "
                  "\"ch3_status\": %u}\n";
        break;
    }
    char line[320];
    const int length = std::snprintf(line, sizeof line, pattern, seconds, unsigned{f[0].signal}, unsigned{f[0].noise},
                                     unsigned{f[1].signal}, unsigned{f[1].noise}, unsigned{f[2].signal},
                                     unsigned{f[2].noise}, unsigned{f[0].statusBits}, unsigned{f[1].statusBits},
                                     unsigned{f[2].statusBits});
    out.append(line, static_cast<std::size_t>(length));
}

} // namespace orvix::cli
