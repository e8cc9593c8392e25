#include "monitor_lines.h"

#include <cstdio>

namespace orvix::cli {

std::optional<StatusBytes> statusBytesOf(link::Block frame)
{
    if (frame.size() < link::kUnitFrameSize || !link::hasHeader(frame, link::CommandCode::Status))
        return std::nullopt;
    StatusBytes bytes;
    for (std::size_t ch = 0; ch < link::kChannelCount; ++ch) {
        const std::size_t group = link::kChannelGroupOffsets[ch];
        bytes.signal[ch] = frame[group + link::kSignalOffset];
        bytes.noise[ch] = frame[group + link::kNoiseOffset];
        bytes.status[ch] = frame[group + link::kStatusBitsOffset];
    }
    return bytes;
}

std::string monitorHeading(MonitorFormat format)
{
    if (format != MonitorFormat::Csv)
        return {};
    return "time,ch1_signal,ch1_noise,ch2_signal,ch2_noise,ch3_signal,ch3_noise,ch1_status,ch2_status,ch3_status\n";
}

void appendMonitorLine(std::string& out, MonitorFormat format, double seconds, const StatusBytes& f)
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
    const int length = std::snprintf(line, sizeof line, pattern, seconds, unsigned{f.signal[0]}, unsigned{f.noise[0]},
                                     unsigned{f.signal[1]}, unsigned{f.noise[1]}, unsigned{f.signal[2]},
                                     unsigned{f.noise[2]}, unsigned{f.status[0]}, unsigned{f.status[1]},
                                     unsigned{f.status[2]});
    out.append(line, static_cast<std::size_t>(length));
}

} // namespace orvix::cli
