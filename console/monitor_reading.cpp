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
    if (const std::optional<link::StatusReading> status = link::decodeStatusFrame(block)) {
        Levels levels;
        for (std::size_t ch = 0; ch < link::kChannelCount; ++ch) {
            levels.signal[ch] = (*status)[ch].signal * kSignalScale;
            levels.noise[ch] = (*status)[ch].noise * kNoiseScale;
        }
        reading.levels = levels;
    } else {
        reading.scanPoint = link::decodeScanPoint(block);
    }
    return reading;
}

link::BlockReading partsOf(const MonitorReading& reading, link::Block block)
{
    using Kind = link::BlockPart::Kind;
    link::BlockReading parts;
    std::size_t read = 0;
    if (reading.levels) {
        parts.push_back({.kind = Kind::StatusFrame, .size = link::kUnitFrameSize});
        read = link::kUnitFrameSize;
    } else if (reading.scanPoint) {
        parts.push_back({.kind = Kind::ScanPoint, .size = link::kUnitFrameSize, .phase = reading.scanPoint->phase});
        read = link::kUnitFrameSize;
    }
    if (block.size() > read)
        parts.push_back({.kind = Kind::NotAFrame, .size = block.size() - read});
    return parts;
}

} // namespace orvix::console
