#pragma once

#include "recording.h"

#include <array>
#include <cstddef>

namespace orvix::trend {

// One level over a span of the recording.
struct LevelStatistics {
    int min = 0;
    int max = 0;
    double mean = 0.0;
    // Noise only: frames above the threshold, and how many times it went
    // above (a stretch above it counts once; a gap ends a stretch).
    std::size_t framesAbove = 0;
    std::size_t timesAbove = 0;
};

struct SpanStatistics {
    std::size_t frames = 0;  // none: the levels' figures mean nothing
    std::array<LevelStatistics, kLevelCount> levels{};
    // Each channel's alarms that began in the span: frames with the alarm bit
    // after one without it (a gap ends an alarm, as it ends a stretch above).
    std::array<std::size_t, unit::kChannelCount> alarmOnsets{};
};

// Where the noise is counted as high until someone sets another threshold:
// well above a quiet unit's noise, well below a burst's.
inline constexpr int kDefaultNoiseThreshold = 100;

// The frames from `from` to `to`, both included; `noiseThreshold` in the
// noise's own units (0..255).
SpanStatistics spanStatistics(const Recording& recording, Millis from, Millis to, int noiseThreshold);

} // namespace orvix::trend
