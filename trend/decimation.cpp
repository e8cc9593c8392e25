#include "decimation.h"

#include <algorithm>

namespace orvix::trend {

namespace {

// The frames of one column of one run, by index.
struct Bucket {
    std::size_t first = 0;
    std::size_t last = 0;
    std::size_t low = 0;
    std::size_t high = 0;
};

// Indices of the frames to draw: those inside the stretch and one either side.
std::pair<std::size_t, std::size_t> framesFor(const Recording& recording, const Stretch& stretch)
{
    const std::size_t count = recording.samples().size();
    std::size_t begin = recording.firstFrom(stretch.from);
    std::size_t end = recording.firstFrom(stretch.to + Millis{1});
    if (begin > 0)
        --begin;
    if (end < count)
        ++end;
    return {begin, end};
}

} // namespace

long long Stretch::unclampedColumnOf(std::uint32_t ms) const
{
    const long long width = (to - from).count();
    if (width <= 0)
        return 0;
    const long long offset = static_cast<long long>(ms) - from.count();
    // Rounded down on both sides of the origin.
    return (offset * columns - (offset < 0 ? width - 1 : 0)) / width;
}

int Stretch::columnOf(std::uint32_t ms) const
{
    return static_cast<int>(std::clamp<long long>(unclampedColumnOf(ms), 0, std::max(columns, 1) - 1));
}

LevelLines decimatedLines(const Recording& recording, const Stretch& stretch)
{
    const std::deque<Sample>& samples = recording.samples();
    const auto [begin, end] = framesFor(recording, stretch);
    LevelLines lines;
    std::array<Bucket, kLevelCount> buckets{};
    int column = -1;

    const auto flush = [&] {
        if (column < 0)
            return;
        for (std::size_t level = 0; level < kLevelCount; ++level) {
            const Bucket& b = buckets[level];
            std::array<std::size_t, 4> picks = {b.first, b.low, b.high, b.last};
            std::sort(picks.begin(), picks.end());
            LineRun& run = lines[level].back();
            for (std::size_t k = 0; k < picks.size(); ++k) {
                if (k == 0 || picks[k] != picks[k - 1])
                    run.push_back({samples[picks[k]].ms, static_cast<std::uint8_t>(levelOf(samples[picks[k]], level))});
            }
        }
    };

    for (std::size_t i = begin; i < end; ++i) {
        const Sample& sample = samples[i];
        const int at = stretch.columnOf(sample.ms);
        const bool newRun = i == begin || (gapBetween(samples[i - 1], sample) &&
                                           stretch.unclampedColumnOf(sample.ms) -
                                                   stretch.unclampedColumnOf(samples[i - 1].ms) >= 2);
        if (newRun || at != column) {
            flush();
            column = at;
            for (std::size_t level = 0; level < kLevelCount; ++level) {
                if (newRun)
                    lines[level].emplace_back();
                buckets[level] = {i, i, i, i};
            }
            continue;
        }
        for (std::size_t level = 0; level < kLevelCount; ++level) {
            Bucket& b = buckets[level];
            const int value = levelOf(sample, level);
            b.last = i;
            if (value < levelOf(samples[b.low], level))
                b.low = i;
            if (value > levelOf(samples[b.high], level))
                b.high = i;
        }
    }
    flush();
    return lines;
}

MarkColumns markColumns(const Recording& recording, const Stretch& stretch)
{
    constexpr std::uint8_t kShownBits = unit::status_bits::kAlarm | unit::status_bits::kLamps[0] |
                                        unit::status_bits::kLamps[1] | unit::status_bits::kLamps[2] |
                                        unit::status_bits::kLamps[3];
    MarkColumns marks;
    for (std::vector<std::uint8_t>& channel : marks)
        channel.assign(static_cast<std::size_t>(std::max(stretch.columns, 1)), 0);
    const std::deque<Sample>& samples = recording.samples();
    const std::size_t end = recording.firstFrom(stretch.to + Millis{1});
    for (std::size_t i = recording.firstFrom(stretch.from); i < end; ++i) {
        const auto column = static_cast<std::size_t>(stretch.columnOf(samples[i].ms));
        for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch)
            marks[ch][column] |= samples[i].reading[ch].statusBits & kShownBits;
    }
    return marks;
}

} // namespace orvix::trend
