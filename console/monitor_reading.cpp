/*
 * Turns one received block into what the live monitor shows. Each channel's lamps come from the
 * status byte at that channel's group offset. The bar levels and the unscaled reading come from
 * the block when it decodes as a status frame; otherwise the block is tried as a scan point.
 * partsOf then describes the same block for the line's observers, using the reading's fields
 * rather than decoding the block again.
 */
#include "monitor_reading.h"

namespace orvix::console {

// Each lamp is one bit of the byte, with kLamps[i] as the mask for lamp i+1. A byte with only
// kAlarm set lights the alarm and leaves all four status lamps off.
LampState lampStateOf(std::uint8_t statusByte)
{
    LampState state;
    state.alarm = (statusByte & unit::status_bits::kAlarm) != 0;
    for (std::size_t i = 0; i < state.status.size(); ++i)
        state.status[i] = (statusByte & unit::status_bits::kLamps[i]) != 0;
    return state;
}

MonitorReading readMonitorBlock(unit::Block block)
{
    MonitorReading reading;
    for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch) {
        const std::size_t at = unit::kChannelGroupOffsets[ch] + unit::kStatusBitsOffset;
        // When a block is too short to reach a channel's status byte, that channel's optional
        // stays empty rather than showing all lamps off.
        if (at < block.size())
            reading.lamps[ch] = lampStateOf(block[at]);
    }

    // Frames shorter than their 15 bytes carry no complete levels or scan point.
    if (const std::optional<unit::StatusReading> status = unit::decodeStatusFrame(block)) {
        Levels levels;
        for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch) {
            // For example, a signal of 3 becomes a bar value of 60 and a noise of 3 becomes 30.
            levels.signal[ch] = (*status)[ch].signal * kSignalScale;
            levels.noise[ch] = (*status)[ch].noise * kNoiseScale;
        }
        reading.levels = levels;
        reading.status = status;
    } else {
        // A scan point is only tried when the block is not a status frame, so a reading never
        // holds both levels and a scan point.
        reading.scanPoint = unit::decodeScanPoint(block);
    }
    return reading;
}

unit::BlockReading partsOf(const MonitorReading& reading, unit::Block block)
{
    using Kind = unit::BlockPart::Kind;
    unit::BlockReading parts;
    std::size_t read = 0;
    if (reading.levels) {
        parts.push_back({.kind = Kind::StatusFrame, .size = unit::kUnitFrameSize});
        read = unit::kUnitFrameSize;
    } else if (reading.scanPoint) {
        parts.push_back({.kind = Kind::ScanPoint, .size = unit::kUnitFrameSize, .phase = reading.scanPoint->phase});
        read = unit::kUnitFrameSize;
    }
    // Anything after the first frame, or the whole block when neither decode succeeded, is
    // reported as one NotAFrame part.
    if (block.size() > read)
        parts.push_back({.kind = Kind::NotAFrame, .size = block.size() - read});
    return parts;
}

} // namespace orvix::console
