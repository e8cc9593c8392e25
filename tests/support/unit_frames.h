#pragma once

#include "unit/frames.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orvix::testing {

// The unit's frames as the doubles deliver them, built by the codec.

inline std::vector<std::uint8_t> bytesOf(std::span<const std::uint8_t> frame)
{
    return {frame.begin(), frame.end()};
}

// A valid scan point; sync 0 is the 2T SYNC half.
inline unit::ScanPoint measuredPoint(int phase, int sync, int ch1, int ch2, int ch3)
{
    return {.phase = std::uint8_t(phase),
            .valid = true,
            .syncSection = std::uint8_t(sync),
            .noise = {std::uint8_t(ch1), std::uint8_t(ch2), std::uint8_t(ch3)}};
}

// The same point as the unit sends it.
inline std::vector<std::uint8_t> scanPoint(int phase, int sync, int ch1, int ch2, int ch3)
{
    return bytesOf(unit::encodeScanPoint(measuredPoint(phase, sync, ch1, ch2, ch3)));
}

// FF FF code 01, padded to the 24 bytes of a reply.
inline std::vector<std::uint8_t> acknowledgement(unit::CommandCode code)
{
    return bytesOf(unit::encodeAcknowledgement(code));
}

inline std::vector<std::uint8_t> settingsReply(unit::CommandCode code, const unit::SettingsRecord& record)
{
    return bytesOf(unit::encodeSettingsReply(code, record));
}

} // namespace orvix::testing
