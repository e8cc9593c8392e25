#include "span_statistics.h"

#include <algorithm>
#include <cstdint>

namespace orvix::trend {

SpanStatistics spanStatistics(const Recording& recording, Millis from, Millis to, int noiseThreshold)
{
    SpanStatistics stats;
    const std::deque<Sample>& samples = recording.samples();
    const std::size_t begin = recording.firstFrom(from);
    const std::size_t end = recording.firstFrom(to + Millis{1});
    std::array<std::uint64_t, kLevelCount> sums{};
    for (std::size_t i = begin; i < end; ++i) {
        const Sample& sample = samples[i];
        const bool runGoesOn = i > begin && !gapBetween(samples[i - 1], sample);
        for (std::size_t level = 0; level < kLevelCount; ++level) {
            LevelStatistics& s = stats.levels[level];
            const int value = levelOf(sample, level);
            s.min = i == begin ? value : std::min(s.min, value);
            s.max = i == begin ? value : std::max(s.max, value);
            sums[level] += static_cast<std::uint64_t>(value);
            if (!isNoise(level) || value <= noiseThreshold)
                continue;
            ++s.framesAbove;
            if (!runGoesOn || levelOf(samples[i - 1], level) <= noiseThreshold)
                ++s.timesAbove;
        }
    }
    stats.frames = end > begin ? end - begin : 0;
    if (stats.frames > 0) {
        for (std::size_t level = 0; level < kLevelCount; ++level)
            stats.levels[level].mean = static_cast<double>(sums[level]) / static_cast<double>(stats.frames);
    }
    return stats;
}

} // namespace orvix::trend
