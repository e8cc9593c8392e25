#pragma once

#include "unit/frames.h"

#include <array>
#include <chrono>
#include <cstdint>

namespace orvix::trend {

using Millis = std::chrono::milliseconds;

// One status frame as the recording keeps it: 16 bytes, its time first.
struct Sample {
    std::uint32_t ms = 0;  // since the recording's origin
    unit::StatusReading reading{};
    friend bool operator==(const Sample&, const Sample&) = default;
};

// The six levels of a frame, each channel's signal then its noise, CH1 first:
// the order of the CSV's columns and of the window's legend.
inline constexpr std::size_t kLevelCount = 2 * unit::kChannelCount;

inline constexpr std::size_t channelOf(std::size_t level) { return level / 2; }
inline constexpr bool isNoise(std::size_t level) { return level % 2 == 1; }

inline int levelOf(const Sample& sample, std::size_t level)
{
    const unit::ChannelReading& channel = sample.reading[channelOf(level)];
    return isNoise(level) ? channel.noise : channel.signal;
}

// Frames further apart than this are drawn with a gap between them: the unit
// sends ten a second, so a second without one means the line was closed, the
// unit paused for a scan, or its frames stopped.
inline constexpr Millis kGapAfter{1000};

inline bool gapBetween(const Sample& earlier, const Sample& later)
{
    return Millis{later.ms - earlier.ms} > kGapAfter;
}

} // namespace orvix::trend
