#include "monitor_reading.h"

namespace orvix::console {

LampState lampStateOf(std::uint8_t statusByte)
{
    LampState state;
    state.alarm = (statusByte & link::status_bits::kAlarm) != 0;
    for (std::size_t i = 0; i < state.status.size(); ++i)
        state.status[i] = (statusByte & link::status_bits::kLamps[i]) != 0;
    return state;
}

MonitorReading readMonitorBlock(link::Block block)
{
    MonitorReading reading;
    for (std::size_t ch = 0; ch < link::kChannelCount; ++ch) {
        const std::size_t at = link::kChannelGroupOffsets[ch] + link::kStatusBitsOffset;
        if (at < block.size())
            reading.lamps[ch] = lampStateOf(block[at]);
    }

    // Frames shorter than their 15 bytes carry no complete levels or scan point.
    if (block.size() < link::kUnitFrameSize)
        return reading;

    if (link::hasHeader(block, link::CommandCode::Status)) {
        Levels levels;
        for (std::size_t ch = 0; ch < link::kChannelCount; ++ch) {
            const std::size_t group = link::kChannelGroupOffsets[ch];
            levels.signal[ch] = block[group + link::kSignalOffset] * kSignalScale;
            levels.noise[ch] = block[group + link::kNoiseOffset] * kNoiseScale;
        }
        reading.levels = levels;
    } else if (link::hasHeader(block, link::CommandCode::StartScan)) {
        reading.scanPoint = true;
    }
    return reading;
}

} // namespace orvix::console
