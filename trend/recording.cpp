/*
 * Keeps timed status frames in a bounded deque, timing each against an origin set by the first
 * frame, or by the first frame after a too-long run.
 */
#include "recording.h"

#include <algorithm>
#include <limits>

namespace orvix::trend {

namespace {

// A sample's time holds about 49 days; a run that outlasts it begins afresh.
constexpr Millis kLongestRun{std::numeric_limits<std::uint32_t>::max()};

} // namespace

Recording::Recording(TimeOfDay timeOfDay, std::size_t capacity)
    : timeOfDay_(std::move(timeOfDay)), capacity_(std::max<std::size_t>(capacity, 1))
{
}

void Recording::add(Clock::time_point at, const unit::StatusReading& reading)
{
    // Beyond kLongestRun the milliseconds would overflow a uint32_t, so the run starts over with a
    // new origin and time of day.
    if (origin_ && at - *origin_ > kLongestRun) {
        samples_.clear();
        origin_.reset();
    }
    if (!origin_) {
        origin_ = at;
        if (timeOfDay_)
            timeOfDayAtOrigin_ = timeOfDay_();
    }
    // A time before the origin counts as zero rather than wrapping the unsigned stamp.
    const auto ms = std::chrono::duration_cast<Millis>(std::max(at, *origin_) - *origin_);
    append({static_cast<std::uint32_t>(ms.count()), reading});
}

void Recording::append(Sample sample)
{
    // Raising the stamp to the last frame's keeps samples_ in time order, which firstFrom's binary
    // search depends on.
    if (!samples_.empty())
        sample.ms = std::max(sample.ms, samples_.back().ms);
    if (samples_.size() == capacity_)
        samples_.pop_front();
    samples_.push_back(sample);
    ++added_;
}

std::optional<Millis> Recording::sinceOrigin(Clock::time_point now) const
{
    if (!origin_)
        return std::nullopt;
    return std::chrono::duration_cast<Millis>(std::max(now, *origin_) - *origin_);
}

std::size_t Recording::firstFrom(Millis ms) const
{
    // This is a binary search on ms. It returns samples_.size() when every frame is earlier.
    const auto at = std::lower_bound(samples_.begin(), samples_.end(), ms.count(),
                                     [](const Sample& sample, std::int64_t t) { return sample.ms < t; });
    return static_cast<std::size_t>(at - samples_.begin());
}

} // namespace orvix::trend
