/*
 * Computes one span's figures in a single pass over its frames: each level's min, max and mean,
 * how often each noise went above a threshold, and each channel's alarm onsets.
 * Recording::firstFrom turns the span's times into frame indices. gapBetween, applied to each
 * frame and the one before it, decides whether a run goes on, and one run serves both the
 * stretches above the threshold and the alarms.
 */
#include "span_statistics.h"

#include <algorithm>
#include <cstdint>

namespace orvix::trend {

SpanStatistics spanStatistics(const Recording& recording, Millis from, Millis to, int noiseThreshold)
{
    SpanStatistics stats;
    const std::deque<Sample>& samples = recording.samples();
    const std::size_t begin = recording.firstFrom(from);
    // The end index is the first frame after `to`, so a frame exactly at `to` is included.
    const std::size_t end = recording.firstFrom(to + Millis{1});
    std::array<std::uint64_t, kLevelCount> sums{};
    const Sample* previous = nullptr;
    // Walked in order: a deque's iterator steps without the division its index costs.
    for (auto it = samples.begin() + static_cast<std::ptrdiff_t>(begin);
         it < samples.begin() + static_cast<std::ptrdiff_t>(end); ++it) {
        const Sample& sample = *it;
        const bool runGoesOn = previous && !gapBetween(*previous, sample);
        for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch) {
            const auto alarmed = [ch](const Sample& s) {
                return (s.reading[ch].statusBits & unit::status_bits::kAlarm) != 0;
            };
            if (alarmed(sample) && !(runGoesOn && alarmed(*previous)))
                ++stats.alarmOnsets[ch];
        }
        for (std::size_t level = 0; level < kLevelCount; ++level) {
            LevelStatistics& s = stats.levels[level];
            const int value = levelOf(sample, level);
            // Only the first frame, which has no previous frame, sets min and max outright.
            s.min = previous ? std::min(s.min, value) : value;
            s.max = previous ? std::max(s.max, value) : value;
            sums[level] += static_cast<std::uint64_t>(value);
            if (!isNoise(level) || value <= noiseThreshold)
                continue;
            ++s.framesAbove;
            if (!runGoesOn || levelOf(*previous, level) <= noiseThreshold)
                ++s.timesAbove;
        }
        previous = &sample;
    }
    // When `to` lies before `from`, end can be below begin; the loop then ran no frame and every
    // figure stays zero.
    stats.frames = end > begin ? end - begin : 0;
    if (stats.frames > 0) {
        for (std::size_t level = 0; level < kLevelCount; ++level)
            stats.levels[level].mean = static_cast<double>(sums[level]) / static_cast<double>(stats.frames);
    }
    return stats;
}

} // namespace orvix::trend
