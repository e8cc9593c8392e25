#include "decimation.h"

#include <algorithm>
#include <limits>

namespace orvix::trend {

namespace {

struct Pick {
    std::uint32_t ms = 0;
    std::uint8_t value = 0;
};

// The frames of one column of one run that are drawn, for one level.
struct Bucket {
    Pick low;
    Pick high;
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

long long Stretch::firstMsOf(long long column) const
{
    const long long width = (to - from).count();
    if (width <= 0 || columns <= 0)
        return std::numeric_limits<long long>::max();
    // The least ms whose column is `column`: ceil(column * width / columns), on both sides of the origin.
    const long long scaled = column * width;
    const long long ceiling = scaled / columns + (scaled % columns > 0 ? 1 : 0);
    return from.count() + ceiling;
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
    long long column = 0;

    const auto flush = [&] {
        for (std::size_t level = 0; level < kLevelCount; ++level) {
            const Bucket& b = buckets[level];
            const bool lowFirst = b.low.ms <= b.high.ms;
            const Pick& earlier = lowFirst ? b.low : b.high;
            const Pick& later = lowFirst ? b.high : b.low;
            LineRun& run = lines[level].back();
            run.push_back({earlier.ms, earlier.value});
            if (later.ms != earlier.ms)
                run.push_back({later.ms, later.value});
        }
    };

    // Walked once, in order: a deque's iterator steps without the division its index costs.
    auto it = samples.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto stop = samples.begin() + static_cast<std::ptrdiff_t>(end);
    const Sample* previous = nullptr;
    long long at = 0;              // the unclamped column of the frame before
    long long nextColumnFrom = 0;  // the first millisecond of the column after it
    for (; it != stop; ++it) {
        const Sample& sample = *it;
        const long long before = at;
        // Frames come in time order: a column is worked out once, where it begins.
        if (!previous || sample.ms >= nextColumnFrom) {
            at = stretch.unclampedColumnOf(sample.ms);
            nextColumnFrom = stretch.firstMsOf(at + 1);
        }
        const bool newRun = !previous || (gapBetween(*previous, sample) && at - before >= 2);
        // The frames either side of the stretch keep columns of their own, past its edges.
        if (newRun || at != column) {
            if (previous)
                flush();
            column = at;
            for (std::size_t level = 0; level < kLevelCount; ++level) {
                if (newRun)
                    lines[level].emplace_back();
                const Pick pick{sample.ms, static_cast<std::uint8_t>(levelOf(sample, level))};
                buckets[level] = {pick, pick};
            }
        } else {
            for (std::size_t level = 0; level < kLevelCount; ++level) {
                Bucket& b = buckets[level];
                const Pick pick{sample.ms, static_cast<std::uint8_t>(levelOf(sample, level))};
                if (pick.value < b.low.value)
                    b.low = pick;
                if (pick.value > b.high.value)
                    b.high = pick;
            }
        }
        previous = &sample;
    }
    if (previous)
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
    const auto end = samples.begin() + static_cast<std::ptrdiff_t>(recording.firstFrom(stretch.to + Millis{1}));
    for (auto it = samples.begin() + static_cast<std::ptrdiff_t>(recording.firstFrom(stretch.from)); it < end; ++it) {
        const auto column = static_cast<std::size_t>(stretch.columnOf(it->ms));
        for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch)
            marks[ch][column] |= it->reading[ch].statusBits & kShownBits;
    }
    return marks;
}

} // namespace orvix::trend
