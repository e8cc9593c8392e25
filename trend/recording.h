#pragma once

#include "sample.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

namespace orvix::trend {

// The status frames of a run, oldest first, in bounded memory: past its
// capacity each new frame drops the oldest. Times are milliseconds since the
// origin, the first frame; the time of day there, when known, names them all.
class Recording {
public:
    using Clock = std::chrono::steady_clock;
    // Milliseconds since local midnight, asked once at the origin.
    using TimeOfDay = std::function<Millis()>;

    // Nine hours at the unit's ten frames a second: eight, with room for a
    // unit whose clock runs a little fast.
    static constexpr std::size_t kCapacity = 9 * 3600 * 10;

    explicit Recording(TimeOfDay timeOfDay = {}, std::size_t capacity = kCapacity);

    // A frame read at `at`; the first sets the origin. A time before the
    // last frame's (a clock stepped back) is taken as the last frame's.
    void add(Clock::time_point at, const unit::StatusReading& reading);
    // A frame already timed, as a file holds it; the same order rule.
    void append(Sample sample);
    void setTimeOfDayAtOrigin(std::optional<Millis> timeOfDay) { timeOfDayAtOrigin_ = timeOfDay; }

    const std::deque<Sample>& samples() const { return samples_; }
    bool empty() const { return samples_.empty(); }
    std::size_t capacity() const { return capacity_; }
    std::optional<Millis> timeOfDayAtOrigin() const { return timeOfDayAtOrigin_; }
    // How long ago the origin was; nothing before the first frame.
    std::optional<Millis> sinceOrigin(Clock::time_point now) const;
    // Counts every frame ever added, so that a reader sees whether anything came.
    std::uint64_t added() const { return added_; }

    // The first frame at or after `ms`, as an index into samples().
    std::size_t firstFrom(Millis ms) const;

private:
    TimeOfDay timeOfDay_;
    std::size_t capacity_;
    std::deque<Sample> samples_;
    std::optional<Clock::time_point> origin_;
    std::optional<Millis> timeOfDayAtOrigin_;
    std::uint64_t added_ = 0;
};

} // namespace orvix::trend
